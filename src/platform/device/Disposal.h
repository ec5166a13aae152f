#pragma once

#include <QThreadPool>

#include <memory>
#include <utility>

/// Frees large containers of values on a thread of its own once nothing shows them any more: freeing the
/// hundred thousand records of a shared object's copy, or a list's rows of them, takes ten to twenty
/// milliseconds, a frame's time of the thread that shows them.
///
/// What it is given must hold plain values only, whose shared parts count their copies atomically (texts,
/// lists, records), never an object that lives on a thread. Destroying it waits until all is freed.
class Disposal
{
public:
    /// Fewer items cost less to free at once than a tenth of a millisecond, about what waking the thread
    /// does.
    static constexpr qsizetype MIN_ITEMS_FREED_APART = 1024;

    Disposal()
    {
        // One thread, so that a run of large clears frees one after another rather than taking many cores.
        m_thread.setMaxThreadCount(1);
        m_thread.setObjectName(QStringLiteral("Disposal"));
    }
    Q_DISABLE_COPY_MOVE(Disposal)

    /// Leaves the container empty. What it held is freed at once when it is little, else on the thread; a
    /// copy of it kept elsewhere frees its share where that copy ends.
    template <typename Container>
    void empty(Container &container)
    {
        if (container.size() < MIN_ITEMS_FREED_APART) {
            container.clear();
            return;
        }
        free(container);
    }

    /// Leaves `garbage` as a value made anew, and frees what it held on the thread, however little: for what
    /// its owner knows to be large.
    template <typename Garbage>
    void free(Garbage &garbage)
    {
        // Shared, as the thread pool copies what it runs, and a container of unique owners cannot be copied.
        m_thread.start([held = std::make_shared<Garbage>(std::exchange(garbage, {}))] {
            [[maybe_unused]] const Garbage freed = std::move(*held);
        });
    }

private:
    QThreadPool m_thread;
};
