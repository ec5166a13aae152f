/*
 * Checks on which thread a Disposal frees the items of a container. Each Item reports its
 * destruction to counters shared by the whole run, split into the test's own thread and others.
 */
#include "platform/device/Disposal.h"

#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// Where items were freed: on the test's thread or on another.
struct FreeingThreads
{
    QThread *const test = QThread::currentThread();
    QMutex mutex;
    int here = 0;
    int elsewhere = 0;
};

/// Tells where it is freed, unless it was moved from.
class Item
{
public:
    explicit Item(std::shared_ptr<FreeingThreads> threads)
        : m_threads(std::move(threads))
    {
    }
    Item(const Item &) = default;
    // Moving empties the shared pointer, so an item that was moved from is not counted when it is
    // destroyed.
    Item(Item &&) noexcept = default;
    Item &operator=(const Item &) = default;
    Item &operator=(Item &&) noexcept = default;
    ~Item()
    {
        if (m_threads) {
            const QMutexLocker lock(&m_threads->mutex);
            ++(QThread::currentThread() == m_threads->test ? m_threads->here : m_threads->elsewhere);
        }
    }

private:
    std::shared_ptr<FreeingThreads> m_threads;
};

} // namespace

TEST(Disposal, FreesALargeContainerOnAThreadOfItsOwnBeforeItEndsAndALittleOneAtOnce)
{
    constexpr qsizetype LARGE = Disposal::MIN_ITEMS_FREED_APART;
    struct Case
    {
        qsizetype items;
        int here;
        int elsewhere;
    };
    // One item below the limit everything is freed here, and at the limit everything elsewhere.
    for (const Case &expected : {Case{LARGE - 1, LARGE - 1, 0}, Case{LARGE, 0, LARGE}}) {
        SCOPED_TRACE(expected.items);
        const auto threads = std::make_shared<FreeingThreads>();
        QList<Item> items;
        items.reserve(expected.items);
        for (qsizetype item = 0; item < expected.items; ++item) {
            items.emplaceBack(threads);
        }
        {
            // The block ends the Disposal, which must wait for its thread. That is why the
            // counters can be read afterwards without the mutex.
            Disposal disposal;
            disposal.empty(items);
            EXPECT_TRUE(items.isEmpty());
        }
        EXPECT_EQ(threads->here, expected.here);
        EXPECT_EQ(threads->elsewhere, expected.elsewhere);
    }
}
