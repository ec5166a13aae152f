// A long meeting: what reconnections and messages leave behind must not pile up.

#include "support/AddressSanitizer.h"
#include "support/ClientTest.h"
#include "support/Heap.h"

using namespace std::chrono_literals;

namespace {

constexpr int FIRST_GUEST = 1000;
constexpr int GUESTS = 20;

#ifdef OSTRELIN_ASAN
// The sanitizer keeps freed memory in quarantine, so it cannot weigh the heap, and it is slow: it gets a
// shorter meeting, for its own checks.
constexpr bool WEIGHS_THE_HEAP = false;
constexpr int RECONNECTIONS = 5;
constexpr int MESSAGES = 5'000;
#else
constexpr bool WEIGHS_THE_HEAP = true;
constexpr int RECONNECTIONS = 50;
constexpr int MESSAGES = 100'000;
#endif

class Soak : public ClientTest
{
protected:
    Soak()
    {
        for (int id = FIRST_GUEST; id < FIRST_GUEST + GUESTS; ++id) {
            server.room().users().set(QString::number(id), guest(id));
        }
    }

    static Value::Record guest(int id)
    {
        return {{"name", QString("Guest %1").arg(id)}, {"role", 1}, {"userID", id}, {"status", 0}};
    }

    /// Chat lines and changes of the guests, in turn, that the server does not keep.
    void sendMessages(int count)
    {
        for (int sent = 0; sent < count; ++sent) {
            const int id = FIRST_GUEST + sent % GUESTS;
            if (sent % 2 == 0) {
                const Value author = guest(id);
                Value::Record line = devserver::Room::chatMessage(author, QString("Line %1").arg(++m_lines));
                line.set("msgID", m_lines);
                server.media().callAll("addMessage", {line});
            } else {
                server.room().users().setField(QString::number(id), "status", sent % 7);
            }
            if (sent % 500 == 499) {
                client.sync();
            }
        }
        client.sync();
        window.drawNow();
    }

    void reconnect()
    {
        server.media().dropConnections();
        ASSERT_TRUE(waitUntil([&] { return !client.app.nc().isConnected(); }));
        client.clock().advance(4s);
        client.finishJoining();
        ASSERT_TRUE(window.shows("leftContainer"));
    }

    /// The heap without the log, which keeps every line by design.
    double weight()
    {
        return heapBytesInUse() - static_cast<double>(client.app.log().text().size()) * sizeof(QChar);
    }

    int m_lines = 0;
};

TEST_F(Soak, ReconnectionsAndMessagesLeaveTheMemoryWhereItStood)
{
    const int messagesPerRound = MESSAGES / RECONNECTIONS;
    client.enter();
    reconnect();
    sendMessages(messagesPerRound);
    const double first = weight();

    for (int round = 1; round < RECONNECTIONS; ++round) {
        reconnect();
        sendMessages(messagesPerRound);
    }
    window.settle();
    EXPECT_TRUE(window.showsText(QString("Line %1").arg(m_lines))) << window.texts().join('|').toStdString();
    if (WEIGHS_THE_HEAP) {
        EXPECT_LE(weight(), first * 1.1) << "first " << first / 1e6 << " MB";
    }
}

} // namespace
