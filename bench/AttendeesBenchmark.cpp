// The users list of a crowded room and a full chat against small ones, in the whole client, up to the drawn
// frame.

#include "support/Heap.h"
#include "support/TestClient.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int FIRST_USER_ID = 1000;
constexpr int CROWD = 10'000;
constexpr int LAST_USER_ID = FIRST_USER_ID + CROWD - 1;
/// Beyond the ids of those already in the room.
constexpr int FIRST_ARRIVAL_ID = 100'000;
/// Of chat lines, and as many user changes.
constexpr int BURST_SIZE = 3000;

double megabytesInUse()
{
    return heapBytesInUse() / 1e6;
}

QString randomName(int seed)
{
    return u"Guest %1"_s.arg(QRandomGenerator(seed).generate(), 0, 36);
}

/// A client in a room with a given number of other people.
class Meeting
{
public:
    explicit Meeting(int users)
    {
        for (int id = FIRST_USER_ID; id < FIRST_USER_ID + users; ++id) {
            m_server.room().users().set(QString::number(id), profile(id));
        }
        const double before = megabytesInUse();
        m_client.enter();
        draw();
        m_megabytes = megabytesInUse() - before;
    }

    /// What entering the room added to the heap.
    double megabytes() const { return m_megabytes; }
    double userItems() { return static_cast<double>(m_client.window.findAll(u"userRow"_s).size()); }

    Milliseconds buildUsersList(int /*turn*/)
    {
        return timeOf([this] { m_client.components().myUsersManager.initializeUsersList(); });
    }

    /// The costliest change: the user's row moves. It is timed from the server's word.
    Milliseconds renameUser(int turn)
    {
        return timeOf([&] {
            m_server.room().users().setField(QString::number(FIRST_USER_ID + turn), u"name"_s,
                                             randomName(-turn));
            m_client.sync();
        });
    }

    /// Chat lines and user changes in turn, from the server, timed from when it has sent them all until the
    /// client has handled and drawn them. A third of the changes are arrivals, a third departures and a third
    /// renames.
    Milliseconds absorbBurst(int turn)
    {
        const Value author = m_server.room().users().data()[QString::number(FIRST_USER_ID)];
        for (int i = 0; i < BURST_SIZE; ++i) {
            m_server.room().say(
                devserver::Room::chatMessage(author, u"A line of the burst, number %1"_s.arg(i)));
            changeUser(turn * BURST_SIZE + i);
        }
        return timeOf([this] { m_client.sync(); });
    }

    Milliseconds addMessage(const QString &text)
    {
        return timeOf([&] { say(text); });
    }

    void fillChat()
    {
        for (int i = 0; i <= Constants::MAX_NB_CHAT_LINES; ++i) {
            say(u"An earlier message, number %1"_s.arg(i));
        }
        draw();
    }

    void emptyChat()
    {
        m_client.components().myChatManager.myGeneralChatBox().chatDisplayBox()->removeAllMessages();
        draw();
    }

private:
    static Value::Record profile(int id)
    {
        const QString name = randomName(id);
        return {{"name", name},
                {"role", 1},
                {"userID", id},
                {"email", u"guest%1@example.org"_s.arg(id)},
                {"firstName", "Guest"},
                {"lastName", name.section(u' ', 1)},
                {"phoneNumber", u"+1 555 01%1"_s.arg(id)},
                {"lon", 13.4},
                {"lat", 52.5},
                {"loc", "Berlin, Germany"},
                {"zoneID", 1},
                {"loginType", ""},
                {"mobile", id % 2 == 0},
                {"customData", ""},
                {"permissions", 0},
                {"status", 0}};
    }

    void changeUser(int change)
    {
        const int user = change / 3;
        devserver::SharedObject &users = m_server.room().users();
        switch (change % 3) {
        case 0:
            users.set(QString::number(FIRST_ARRIVAL_ID + user), profile(FIRST_ARRIVAL_ID + user));
            break;
        case 1:
            // The first user stays, to write the chat lines.
            users.remove(QString::number(FIRST_USER_ID + 1 + user));
            break;
        default:
            users.setField(QString::number(LAST_USER_ID - user), u"name"_s, randomName(change));
        }
    }

    void say(const QString &text)
    {
        m_client.components().myChatManager.addMessage(Value::Record{
            {"type", 0}, {"msgID", ++m_messages}, {"authorName", "Pat"}, {"authorRole", 2}, {"text", text}});
    }

    Milliseconds timeOf(const std::function<void()> &change)
    {
        const auto start = std::chrono::steady_clock::now();
        change();
        draw();
        return std::chrono::steady_clock::now() - start;
    }

    void draw()
    {
        m_client.clock().advance(0ms);
        m_client.window.drawNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    devserver::Server m_server;
    TestClient m_client{m_server};
    double m_megabytes = 0;
    int m_messages = 0;
};

/// Takes turns between the two, so that a busy machine slows both alike.
void compare(benchmark::State &state, const std::function<Milliseconds(int)> &small,
             const std::function<Milliseconds(int)> &large)
{
    Milliseconds smallTime{};
    Milliseconds largeTime{};
    int turn = 0;
    for ([[maybe_unused]] auto iteration : state) {
        smallTime += small(turn);
        largeTime += large(turn++);
    }
    state.counters["small_ms"] = {smallTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["large_ms"] = {largeTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = largeTime / smallTime;
}

void tenThousandAgainstAThousandUsers(benchmark::State &state, Milliseconds (Meeting::*change)(int))
{
    Meeting small(1000);
    Meeting large(CROWD);
    compare(state, std::bind_front(change, &small), std::bind_front(change, &large));
}

void memoryOfTenThousandUsers(benchmark::State &state)
{
    for ([[maybe_unused]] auto iteration : state) {
        // The first client also pays for what the process loads only once.
        const Meeting first(0);
        const Meeting alone(0);
        Meeting crowded(CROWD);
        state.counters["added_MB"] = crowded.megabytes() - alone.megabytes();
        state.counters["row_items"] = crowded.userItems();
    }
}

void burstInACrowdedRoom(benchmark::State &state)
{
    Meeting crowded(CROWD);
    crowded.fillChat();
    Milliseconds time{};
    int turn = 0;
    for ([[maybe_unused]] auto iteration : state) {
        time += crowded.absorbBurst(turn++);
    }
    state.counters["absorbed_ms"] = {time.count(), benchmark::Counter::kAvgIterations};
}

void fullAgainstEmptyChat(benchmark::State &state)
{
    const QString text = u"The slides are at www.example.org/slides :)"_s;
    Meeting empty(0);
    Meeting full(0);
    full.fillChat();
    const auto intoEmpty = [&](int) {
        empty.emptyChat();
        return empty.addMessage(text);
    };
    compare(state, intoEmpty, [&](int) { return full.addMessage(text); });
}

void oneHugeWordAgainstManyWords(benchmark::State &state)
{
    Meeting meeting(0);
    const auto add = [&](const QString &piece, int /*turn*/) {
        meeting.emptyChat();
        return meeting.addMessage(piece.repeated(64 * 1024 / piece.size()));
    };
    compare(state, std::bind_front(add, u"letters "_s), std::bind_front(add, u"letters"_s));
}

BENCHMARK_CAPTURE(tenThousandAgainstAThousandUsers, buildList, &Meeting::buildUsersList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(tenThousandAgainstAThousandUsers, renameUser, &Meeting::renameUser)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);
BENCHMARK(memoryOfTenThousandUsers)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(burstInACrowdedRoom)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fullAgainstEmptyChat)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(oneHugeWordAgainstManyWords)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
