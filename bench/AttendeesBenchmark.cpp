// The users list of a crowded room and a full chat against small ones, and outsized texts and lists from the
// server against ordinary ones, in the whole client, up to the drawn frame.

#include "WindowHold.h"
#include "platform/rtmp/RtmpCommand.h"
#include "support/Heap.h"
#include "support/ReferencedText.h"
#include "support/TestClient.h"
#include "support/Wait.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int FIRST_USER_ID = 1000;
constexpr int CROWD = 10'000;
constexpr int LAST_USER_ID = FIRST_USER_ID + CROWD - 1;
/// Beyond the ids of those already in the room.
constexpr int FIRST_ARRIVAL_ID = 100'000;
/// Of chat lines, and as many user changes.
constexpr int BURST_SIZE = 3000;
/// The ordinary twin of an outsized text.
constexpr qsizetype ORDINARY_TEXT_SIZE = 10 * 1024;
constexpr qsizetype OUTSIZED_TEXT_SIZE = 1024 * 1024;
/// Rows of the chat from which messages are removed, and ids of an ordinary removal.
constexpr int CHAT_ROWS = 1000;
constexpr int OUTSIZED_REMOVAL = 1'000'000;
/// Keys, users or documents that one change list takes away, from a small object and from a large one.
constexpr int DEPARTURES = 1000;
/// Users who come in one change list, into a small room and into a large one.
constexpr int ARRIVALS = 1000;
/// Between the server's end of a room and the end view.
constexpr auto END_VIEW_DELAY = 2s;
/// Users whom one change list renames, in a small room and in a large one.
constexpr int RENAMES = 1000;
constexpr int LARGE_OBJECT = 100'000;
/// Documents of the folder from which every tenth document is taken away, and of one change list.
constexpr int FOLDER_SIZE = 10'000;
/// About the most of them that one message holds within the reader's weight.
constexpr int LARGEST_FOLDER_MESSAGE = 80'000;
/// A chat line of 62 KB on the wire: its text a list of this many references to one text of this size. The
/// reader weighs each reference as a copy of its text, and takes at most 48 MB of them in one message.
constexpr int REFERENCES = 700;
constexpr qsizetype REFERENCED_TEXT_SIZE = 60'000;
/// A user's slot of some 1 MB on the wire.
constexpr int SLOT_FIELDS = 100'000;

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
    explicit Meeting(int users, int documents = 0, const Value::Record &properties = {})
    {
        m_server.room().properties.merge(properties);
        Value::Record profiles;
        for (int id = FIRST_USER_ID; id < FIRST_USER_ID + users; ++id) {
            profiles.set(QString::number(id), profile(id));
        }
        m_server.room().users().merge(profiles);
        if (documents > 0) {
            m_server.room().properties.set("sharedFolderTab", 1);
        }
        const double before = megabytesInUse();
        m_client.enter();
        awaitUsersListed();
        m_megabytes = megabytesInUse() - before;
        if (documents > 0) {
            fillFolder(documents);
            m_client.sync();
            awaitFolderListed(documents);
        }
    }

    /// What entering the room added to the heap.
    double megabytes() const { return m_megabytes; }
    double userItems() { return static_cast<double>(m_client.window.findAll(u"userRow"_s).size()); }

    /// Timed from the call until the whole list is shown and drawn, with the longest turn of the event loop
    /// meanwhile.
    WindowTiming buildUsersList()
    {
        const auto start = std::chrono::steady_clock::now();
        const HoldWatch watch;
        m_client.components().myUsersManager.initializeUsersList();
        awaitUsersListed();
        return {std::chrono::steady_clock::now() - start, watch.longest()};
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

    /// A question of the attendee's, numbered by the server, ready for answers.
    void askQuestion()
    {
        m_server.room().state().set(u"qnaSession"_s, Value::Record{{"maxQuestions", 1}});
        m_client.sync();
        m_client.window.tap(u"newQBtn"_s);
        m_client.window.type(u"What comes next?"_s);
        m_client.window.press(Qt::Key_Return);
        m_client.sync();
        draw();
    }

    Milliseconds answerQuestion(const QString &text)
    {
        return timeOf([&] {
            m_client.components().myChatManager.qnaAnswer(Value::Record{
                {"qNo", 1}, {"no", ++m_messages}, {"authorName", "Pat"}, {"authorRole", 2}, {"text", text}});
        });
    }

    Milliseconds announce(const QString &text)
    {
        return timeOf([&] {
            m_client.components().myChatManager.displayAnnouncement(
                Value::Record{{"type", 1}, {"text", text}});
        });
    }

    /// A poll whose question and three choices are the text, from the server. It is timed from when the
    /// server has put its message out, as what an attendee's machine spends begins there.
    Milliseconds runPoll(const QString &text)
    {
        m_server.room().state().remove(u"runningInstantPoll"_s);
        m_client.sync();
        draw();
        Value::List choices;
        for (int order = 0; order < 3; ++order) {
            choices.append(Value::Record{{"choice", text}, {"order", order}});
        }
        m_server.room().state().set(u"runningInstantPoll"_s,
                                    Value::Record{{"question", text}, {"choices", choices}});
        return timeOf([&] { m_client.sync(); });
    }

    /// Rows with the ids 1 to CHAT_ROWS.
    void fillChatWithIds()
    {
        emptyChat();
        m_messages = 0;
        for (int i = 0; i < CHAT_ROWS; ++i) {
            say(u"Row %1"_s.arg(i));
        }
        draw();
    }

    Milliseconds removeMessages(const Value::List &ids)
    {
        return timeOf(
            [&] { m_client.components().myChatManager.removeMessages(ids, Constants::GENERAL_CHAT); });
    }

    /// Every `spacing`th of the users leaves, in one change list, as far as there are leavers.
    Milliseconds departUsers(int count, int spacing)
    {
        const Milliseconds time =
            removeKeysAndPutBack(m_server.room().users(), spreadKeys(FIRST_USER_ID, count, spacing));
        draw();
        return time;
    }

    /// As many users as `count` come in one change list, their names spread over the list's, and then leave.
    Milliseconds arriveUsers(int count, int turn)
    {
        devserver::SharedObject &users = m_server.room().users();
        Value::Record arrivals;
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            const int id = FIRST_ARRIVAL_ID + turn * count + i;
            arrivals.set(QString::number(id), profile(id));
            ids.append(QString::number(id));
        }
        const Milliseconds time = timeOf([&] {
            users.merge(arrivals);
            m_client.sync();
        });
        users.removeKeys(ids);
        m_client.sync();
        draw();
        return time;
    }

    /// As many users as `count`, every `spacing`th of the room, take new names in one change list, which
    /// send each to another place in the list.
    Milliseconds renameUsers(int count, int spacing, int turn)
    {
        devserver::SharedObject &users = m_server.room().users();
        const QStringList renamed = spreadKeys(FIRST_USER_ID, count, spacing);
        const Milliseconds time = timeOf([&] {
            users.together([&] {
                for (int i = 0; i < count; ++i) {
                    users.setField(renamed[i], u"name"_s, randomName(turn * count + i));
                }
            });
            m_client.sync();
        });
        draw();
        return time;
    }

    /// The same for keys of the room state, which the client passes over.
    Milliseconds removeRoomStateKeys(int count, int spacing)
    {
        return removeKeysAndPutBack(m_server.room().state(), spreadKeys(0, count, spacing));
    }

    void fillRoomState(int keys)
    {
        m_server.room().state().merge(unknownKeys(spreadKeys(0, keys, 1)));
        m_client.sync();
    }

    /// Every `spacing`th document is taken away and then put back.
    Milliseconds removeDocuments(int count, int spacing)
    {
        const Milliseconds time =
            removeKeysAndPutBack(m_server.folder().entries(), spreadKeys(0, count, spacing),
                                 [this] { return folderList().isSettled(); });
        draw();
        return time;
    }

    /// The folder emptied, and then filled again as it was, in change lists of scattered documents or in one
    /// that begins with a clear, as a client that joins finds it. Timed from the server's sending until every
    /// document is listed and drawn.
    WindowTiming listFolderAnew(bool inOneMessage)
    {
        const int documents = folderList().rowCount();
        devserver::SharedObject &entries = m_server.folder().entries();
        const Value::Record kept = entries.data();
        entries.replace();
        m_client.sync();
        draw();
        if (inOneMessage) {
            entries.replace(kept);
        } else {
            fillFolder(documents);
        }
        const auto start = std::chrono::steady_clock::now();
        const HoldWatch watch;
        awaitFolderListed(documents);
        return {std::chrono::steady_clock::now() - start, watch.longest()};
    }

    /// The folder emptied by one clear, timed from the server's sending until the list is empty and drawn;
    /// then filled again as it was.
    WindowTiming clearFolder()
    {
        const int documents = folderList().rowCount();
        devserver::SharedObject &entries = m_server.folder().entries();
        // Kept until the time is taken, so that the server does not free its copy within it.
        const Value::Record kept = entries.data();
        const auto start = std::chrono::steady_clock::now();
        const HoldWatch watch;
        entries.replace();
        awaitFolderListed(0);
        const WindowTiming timing{std::chrono::steady_clock::now() - start, watch.longest()};
        fillFolder(documents);
        awaitFolderListed(documents);
        return timing;
    }

    /// The users' object emptied by one clear, and then filled again as it was.
    WindowTiming clearUsers() { return clearAndRefill(m_server.room().users()); }
    /// The same for the room state, whose dispatch passes every key on as deleted.
    WindowTiming clearRoomState() { return clearAndRefill(m_server.room().state()); }

    /// The room ended by the server, timed from its word until the end view shows and the room has gone with
    /// all that it left behind, with the longest turn of the event loop meanwhile.
    WindowTiming endRoom()
    {
        const auto start = std::chrono::steady_clock::now();
        const HoldWatch watch;
        m_server.media().callAll(u"endRoom"_s, {Constants::ROOM_ENDED, "Pat"});
        if (!waitUntil([this] { return m_client.app.isRoomEnding(); })) {
            throw std::runtime_error("The room never ended");
        }
        m_client.clock().advance(END_VIEW_DELAY);
        if (!waitUntil([this] {
                return m_client.app.currentRoom() == nullptr
                       && !m_client.device.deletionInParts().isDeleting();
            })) {
            throw std::runtime_error("The room never went");
        }
        draw();
        return {std::chrono::steady_clock::now() - start, watch.longest()};
    }

    /// From the server's sending to the drawn frame.
    Milliseconds send(const RtmpMessage &message)
    {
        return timeOf([&] {
            for (devserver::Peer *peer : m_server.media().clients()) {
                peer->send(message);
            }
            m_client.sync();
        });
    }

    static Value::Record slotOfManyFields(int id, int role)
    {
        Value::Record slot{{"userID", id}, {"name", u"Many %1"_s.arg(id)}, {"role", role}};
        for (int field = 0; field < SLOT_FIELDS; ++field) {
            slot.set(u"f%1"_s.arg(field), field);
        }
        return slot;
    }

    Milliseconds arrive(const Value::Record &slot)
    {
        return timeOf([&] {
            m_server.room().users().set(slot["userID"].toText(), slot);
            m_client.sync();
        });
    }

    void leave(int id)
    {
        m_server.room().users().remove(QString::number(id));
        m_client.sync();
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

    /// Times a change list that takes the keys away, from the server's word to the client's handling, and
    /// then puts them back as they were. A client that spreads a change over turns of the event loop says
    /// when it has done.
    Milliseconds removeKeysAndPutBack(
        devserver::SharedObject &object, const QStringList &keys,
        const std::function<bool()> &isDone = [] { return true; })
    {
        // Only the keys are kept aside: a copy of the whole object would share it with the server, which
        // would then copy all of it within the time to remove the keys.
        Value::Record returners;
        for (const QString &key : keys) {
            returners.set(key, object.data()[key]);
        }
        const auto awaitDone = [&] {
            if (!waitUntil(isDone)) {
                throw std::runtime_error("The client never had done with the change");
            }
        };
        const Milliseconds time = timeOf([&] {
            object.removeKeys(keys);
            m_client.sync();
            awaitDone();
        });
        object.merge(returners);
        m_client.sync();
        awaitDone();
        return time;
    }

    /// Timed from the server's sending until the client has handled the clear and drawn the window.
    WindowTiming clearAndRefill(devserver::SharedObject &object)
    {
        // Kept until the time is taken, so that the server does not free its copy within it.
        const Value::Record kept = object.data();
        const auto start = std::chrono::steady_clock::now();
        const HoldWatch watch;
        object.replace();
        m_client.sync();
        draw();
        const WindowTiming timing{std::chrono::steady_clock::now() - start, watch.longest()};
        object.merge(kept);
        m_client.sync();
        draw();
        return timing;
    }

    static QStringList spreadKeys(int first, int count, int spacing)
    {
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            keys.append(QString::number(first + i * spacing));
        }
        return keys;
    }

    static Value::Record unknownKeys(const QStringList &keys)
    {
        Value::Record record;
        for (const QString &key : keys) {
            record.set(key, Value::Record{{"value", key}});
        }
        return record;
    }

    static Value::Record document(int number)
    {
        return {{"name", u"Handout %1.pdf"_s.arg(number, 5, 10, QChar(u'0'))}, {"priv", 0}, {"size", 1000}};
    }

    const DocumentListModel &folderList() { return *m_client.components().mySharedFolder->sfList(); }

    /// Until the list is whole, and drawn, as it may take some turns of the event loop, which would otherwise
    /// fall into the time of another client in the same program.
    void awaitFolderListed(int documents)
    {
        const DocumentListModel &list = folderList();
        if (!waitUntil([&] { return list.isSettled() && list.rowCount() == documents; })) {
            throw std::runtime_error("The folder was never listed whole");
        }
        draw();
    }

    /// In change lists of FOLDER_SIZE documents, which a message can hold, each spread over the whole folder
    /// so that no two of its documents are neighbours in the list.
    void fillFolder(int count)
    {
        const int lists = (count + FOLDER_SIZE - 1) / FOLDER_SIZE;
        for (int first = 0; first < lists; ++first) {
            Value::Record entries;
            for (int number = first; number < count; number += lists) {
                entries.set(QString::number(number), document(number));
            }
            m_server.folder().entries().merge(entries);
        }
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

    /// The list may be built over some turns of the event loop.
    void awaitUsersListed()
    {
        if (!waitUntil([this] { return !m_client.components().myUsersManager.isListing(); })) {
            throw std::runtime_error("The users were never listed whole");
        }
        draw();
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

/// Times `event` in the small meeting and then in the large one, each iteration, and reports the large
/// against the small.
void eachAgainstTwin(benchmark::State &state, Meeting &small, Meeting &large,
                     WindowTiming (Meeting::*event)())
{
    WindowTiming smallTiming;
    WindowTiming largeTiming;
    for ([[maybe_unused]] auto iteration : state) {
        smallTiming.add((small.*event)());
        largeTiming.add((large.*event)());
    }
    reportAgainstTwin(state, "small", smallTiming, "large", largeTiming);
}

/// The users list of 10,000 built anew against that of 1,000: the time until it is shown whole, and the
/// longest turn of the window's event loop.
void tenThousandAgainstAThousandUsers(benchmark::State &state, WindowTiming (Meeting::*build)())
{
    Meeting small(CROWD / 10);
    Meeting large(CROWD);
    eachAgainstTwin(state, small, large, build);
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

QString textOf(const QString &piece, qsizetype size)
{
    return piece.repeated(size / piece.size());
}

/// A text of one size against one of the ordinary size, made of the same piece, shown the same way.
void outsizedAgainstOrdinaryText(benchmark::State &state, Milliseconds (Meeting::*show)(const QString &),
                                 const QString &piece, qsizetype size)
{
    Meeting meeting(0);
    if (show == &Meeting::answerQuestion) {
        meeting.askQuestion();
    }
    const QString ordinary = textOf(piece, ORDINARY_TEXT_SIZE);
    const QString outsized = textOf(piece, size);
    // Both are cut to the same length: a number of its own makes each text a new one to lay out.
    const auto showText = [&](const QString &text, int serial) {
        meeting.emptyChat();
        return (meeting.*show)(QString::number(serial) + text);
    };
    compare(
        state, [&](int turn) { return showText(ordinary, 2 * turn); },
        [&](int turn) { return showText(outsized, 2 * turn + 1); });
}

/// What a step leaves on the heap, added up over the iterations.
struct Kept
{
    double megabytes = 0;

    Milliseconds of(const std::function<Milliseconds()> &step)
    {
        const double before = megabytesInUse();
        const Milliseconds time = step();
        megabytes += megabytesInUse() - before;
        return time;
    }
};

/// A chat line whose text is a list of references to one long text against a line of that text.
void referencedAgainstOrdinaryLine(benchmark::State &state)
{
    Meeting meeting(0);
    const QString text = textOf(u"abc "_s, REFERENCED_TEXT_SIZE);
    Kept ordinaryKept;
    Kept referencedKept;
    int msgID = 0;
    const auto line = [&](const RtmpMessage &message, Kept &kept) {
        meeting.emptyChat();
        return kept.of([&] { return meeting.send(message); });
    };
    compare(
        state,
        [&](int) {
            const Value::Record record{
                {"text", text}, {"authorName", "Pat"}, {"authorRole", 1}, {"type", 0}, {"msgID", ++msgID}};
            return line(RtmpCommand{u"addMessage"_s, {record}}.toMessage(0), ordinaryKept);
        },
        [&](int) {
            return line(chatLineOfReferences(u"text"_s, text, REFERENCES, ++msgID), referencedKept);
        });
    state.counters["small_kept_MB"] = {ordinaryKept.megabytes, benchmark::Counter::kAvgIterations};
    state.counters["large_kept_MB"] = {referencedKept.megabytes, benchmark::Counter::kAvgIterations};
}

/// A listed user's slot of many fields against the same slot of a user whom the list does not show, for
/// whom the client only reads the slot and counts the user.
void manyFieldsOfAListedAgainstAnUnlistedUser(benchmark::State &state)
{
    Meeting meeting(0, 0, {{"usersListPreference", 0}});
    Kept unlistedKept;
    Kept listedKept;
    int id = FIRST_ARRIVAL_ID;
    // The server of the development room runs in the same process, and its copy of the slot is made first.
    const auto arrive = [&](int role, Kept &kept) {
        const Value::Record slot = Meeting::slotOfManyFields(++id, role);
        const Milliseconds time = kept.of([&] { return meeting.arrive(slot); });
        meeting.leave(id);
        return time;
    };
    compare(
        state, [&](int) { return arrive(1, unlistedKept); }, [&](int) { return arrive(2, listedKept); });
    state.counters["small_kept_MB"] = {unlistedKept.megabytes, benchmark::Counter::kAvgIterations};
    state.counters["large_kept_MB"] = {listedKept.megabytes, benchmark::Counter::kAvgIterations};
}

void removalOfAMillionAgainstAThousandIds(benchmark::State &state)
{
    Meeting meeting(0);
    Value::List ordinary;
    Value::List outsized;
    for (int id = 1; id <= OUTSIZED_REMOVAL; ++id) {
        (id <= CHAT_ROWS ? ordinary : outsized).append(id);
    }
    outsized = ordinary + outsized;
    const auto remove = [&](const Value::List &ids) {
        meeting.fillChatWithIds();
        return meeting.removeMessages(ids);
    };
    compare(
        state, [&](int) { return remove(ordinary); }, [&](int) { return remove(outsized); });
}

/// A change list that takes away DEPARTURES keys of many against one that takes away as many of as many.
void departuresFromALargeAgainstASmallRoom(benchmark::State &state)
{
    Meeting small(DEPARTURES);
    Meeting large(CROWD);
    compare(
        state, [&](int) { return small.departUsers(DEPARTURES, 1); },
        [&](int) { return large.departUsers(DEPARTURES, CROWD / DEPARTURES); });
}

/// A change list that brings ARRIVALS users into a room of many against one that brings as many into a room
/// of as many.
void arrivalsIntoALargeAgainstASmallRoom(benchmark::State &state)
{
    Meeting small(ARRIVALS);
    Meeting large(CROWD);
    compare(
        state, [&](int turn) { return small.arriveUsers(ARRIVALS, turn); },
        [&](int turn) { return large.arriveUsers(ARRIVALS, turn); });
}

/// A change list that renames RENAMES users of many against one that renames as many of as many.
void renamesInALargeAgainstASmallRoom(benchmark::State &state)
{
    Meeting small(RENAMES);
    Meeting large(CROWD);
    compare(
        state, [&](int turn) { return small.renameUsers(RENAMES, 1, turn); },
        [&](int turn) { return large.renameUsers(RENAMES, CROWD / RENAMES, turn); });
}

void roomStateRemovalsFromALargeAgainstASmallState(benchmark::State &state)
{
    Meeting small(0);
    Meeting large(0);
    small.fillRoomState(DEPARTURES);
    large.fillRoomState(LARGE_OBJECT);
    compare(
        state, [&](int) { return small.removeRoomStateKeys(DEPARTURES, 1); },
        [&](int) { return large.removeRoomStateKeys(DEPARTURES, LARGE_OBJECT / DEPARTURES); });
}

/// Both leave as many documents: every tenth document of a folder against one document of a folder of as many
/// as are left.
void manyAgainstOneDocumentRemoved(benchmark::State &state)
{
    Meeting small(0, FOLDER_SIZE - DEPARTURES + 1);
    Meeting large(0, FOLDER_SIZE);
    compare(
        state, [&](int) { return small.removeDocuments(1, 1); },
        [&](int) { return large.removeDocuments(DEPARTURES, FOLDER_SIZE / DEPARTURES); });
}

/// One document taken away from a folder of 100,000 against one from a folder of 1,000.
void oneDocumentRemovedFromALargeAgainstASmallFolder(benchmark::State &state)
{
    Meeting small(0, FOLDER_SIZE / 10);
    Meeting large(0, LARGE_OBJECT);
    compare(
        state, [&](int) { return small.removeDocuments(1, 1); },
        [&](int) { return large.removeDocuments(1, 1); });
}

/// One clear that empties a folder of 100,000 documents against one that empties a folder of 10,000: the time
/// until the list is empty and drawn, and the longest turn of the window's event loop.
void clearOfALargeAgainstASmallFolder(benchmark::State &state)
{
    Meeting small(0, FOLDER_SIZE);
    Meeting large(0, LARGE_OBJECT);
    eachAgainstTwin(state, small, large, &Meeting::clearFolder);
}

/// One clear that empties the users' object of a room of 10,000 against one of a room of 1,000.
void clearOfALargeAgainstASmallRoom(benchmark::State &state)
{
    Meeting small(CROWD / 10);
    Meeting large(CROWD);
    eachAgainstTwin(state, small, large, &Meeting::clearUsers);
}

/// One clear that empties a room state of 100,000 keys against one of 10,000.
void clearOfALargeAgainstASmallRoomState(benchmark::State &state)
{
    Meeting small(0);
    Meeting large(0);
    small.fillRoomState(LARGE_OBJECT / 10);
    large.fillRoomState(LARGE_OBJECT);
    eachAgainstTwin(state, small, large, &Meeting::clearRoomState);
}

/// The end of a room of 10,000 users and a folder of 100,000 documents against that of a room of 1,000 and a
/// folder of 10,000: the time until the end view shows and the room has gone, and the longest turn of the
/// window's event loop.
void endOfALargeAgainstASmallRoom(benchmark::State &state)
{
    WindowTiming smallTiming;
    WindowTiming largeTiming;
    for ([[maybe_unused]] auto iteration : state) {
        Meeting small(CROWD / 10, FOLDER_SIZE);
        Meeting large(CROWD, LARGE_OBJECT);
        smallTiming.add(small.endRoom());
        largeTiming.add(large.endRoom());
    }
    reportAgainstTwin(state, "small", smallTiming, "large", largeTiming);
}

/// The first listing of a folder of many documents against that of a folder of 10,000: the per-document time,
/// and the longest turn of the window's event loop against that of the small folder.
void firstListingOfALargeAgainstASmallFolder(benchmark::State &state, int documents, bool inOneMessage)
{
    Meeting small(0, FOLDER_SIZE);
    Meeting large(0, documents);
    WindowTiming smallTurns;
    WindowTiming largeTurns;
    for ([[maybe_unused]] auto iteration : state) {
        smallTurns.add(small.listFolderAnew(inOneMessage));
        largeTurns.add(large.listFolderAnew(inOneMessage));
    }
    state.counters["small_ms"] = {smallTurns.total.count(), benchmark::Counter::kAvgIterations};
    state.counters["large_ms"] = {largeTurns.total.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio_per_document"] = largeTurns.total / smallTurns.total * FOLDER_SIZE / documents;
    state.counters["small_longest_turn_ms"] = smallTurns.longestHold.count();
    state.counters["large_longest_turn_ms"] = largeTurns.longestHold.count();
    state.counters["ratio_of_longest_turns"] = largeTurns.longestHold / smallTurns.longestHold;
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
// One megabyte of a long line, and the same size in 330,000 words of three letters.
BENCHMARK_CAPTURE(outsizedAgainstOrdinaryText, chatLine, &Meeting::addMessage, u"A long line. "_s,
                  OUTSIZED_TEXT_SIZE)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(outsizedAgainstOrdinaryText, chatWords, &Meeting::addMessage, u"abc "_s, 4 * 330'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(outsizedAgainstOrdinaryText, question, &Meeting::answerQuestion, u"A long line. "_s,
                  OUTSIZED_TEXT_SIZE)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(outsizedAgainstOrdinaryText, questionWords, &Meeting::answerQuestion, u"abc "_s,
                  4 * 330'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(outsizedAgainstOrdinaryText, announcement, &Meeting::announce, u"A long line. "_s,
                  OUTSIZED_TEXT_SIZE)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(outsizedAgainstOrdinaryText, pollOfThreeChoices, &Meeting::runPoll, u"A long line. "_s,
                  OUTSIZED_TEXT_SIZE)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(referencedAgainstOrdinaryLine)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(manyFieldsOfAListedAgainstAnUnlistedUser)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(removalOfAMillionAgainstAThousandIds)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(departuresFromALargeAgainstASmallRoom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(arrivalsIntoALargeAgainstASmallRoom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(renamesInALargeAgainstASmallRoom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(roomStateRemovalsFromALargeAgainstASmallState)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(manyAgainstOneDocumentRemoved)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(oneDocumentRemovedFromALargeAgainstASmallFolder)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(clearOfALargeAgainstASmallFolder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(clearOfALargeAgainstASmallRoom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(clearOfALargeAgainstASmallRoomState)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(endOfALargeAgainstASmallRoom)->Unit(benchmark::kMillisecond)->Iterations(3);
// 100,000 documents in change lists of 10,000 each spread over the whole folder; and in one message, as many
// as it can hold within the reader's weight.
BENCHMARK_CAPTURE(firstListingOfALargeAgainstASmallFolder, scattered, LARGE_OBJECT, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(firstListingOfALargeAgainstASmallFolder, oneMessage, LARGEST_FOLDER_MESSAGE, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
