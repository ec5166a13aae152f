/*
 * Joins a RemoteSharedObject to an object of the development server and compares the change lists
 * that it reports, and the data it then holds, with what was done to the server's object. Some
 * tests bypass the server and emit a decoded message on the connection instead. The lists queue up
 * in the order of their arrival, so a test first takes the one that a join brings before it looks
 * at those it is about.
 */
#include "platform/rtmp/RemoteSharedObject.h"

#include "platform/rtmp/Vectors.h"
#include "platform/rtmp/WireFixture.h"

namespace {

using Code = SharedObjectChange::Code;
using Persistence = RemoteSharedObject::Persistence;

class RemoteSharedObjectTest : public WireFixture
{
protected:
    // Listens before it joins, so that the first list cannot be missed.
    void open(const QString &name, Persistence persistence = Persistence::Persistent)
    {
        object = std::make_unique<RemoteSharedObject>(*connection, name, persistence);
        QObject::connect(object.get(), &RemoteSharedObject::synced, &clock,
                         [this](const ChangeList &changes) { lists.append(changes); });
        object->connect();
    }

    // Waits for the oldest list not yet taken. When none comes in time the result is empty, which
    // fails a comparison with an expected list.
    ChangeList takeList()
    {
        return waitUntil([this] { return !lists.isEmpty(); }) ? lists.takeFirst() : ChangeList();
    }

    devserver::SharedObject &master = server.object(u"state"_s);
    std::unique_ptr<RemoteSharedObject> object;
    QList<ChangeList> lists;
};

} // namespace

TEST_F(RemoteSharedObjectTest, BeginsWithOneClearAndThenReportsOldValues)
{
    establish();
    for (const Persistence persistence : {Persistence::Persistent, Persistence::Transient}) {
        master.replace({{"b", 1}, {"a", 2}});
        open(u"state"_s, persistence);
        // The keys come in the master's order, not sorted, and without old values, as the clear
        // leaves nothing to compare with.
        EXPECT_EQ(takeList(), (ChangeList{{Code::Clear}, {Code::Change, u"b"_s}, {Code::Change, u"a"_s}}));
        EXPECT_EQ(master.isPersistent(), persistence == Persistence::Persistent);

        // The same key in an object that the client has not joined must not show in the next list.
        server.object(u"other"_s).set(u"b"_s, 0);
        master.merge({{"b", 3}, {"c", 4}});
        master.remove(u"a"_s);
        // The merge arrives as one list and the removal as another. Key b carries its old value 1,
        // while c is new and carries none.
        EXPECT_EQ(takeList(), (ChangeList{{Code::Change, u"b"_s, 1}, {Code::Change, u"c"_s}}));
        EXPECT_EQ(takeList(), (ChangeList{{Code::Delete, u"a"_s, 2}}));
        EXPECT_EQ(object->data(), (Value::Record{{"b", 3}, {"c", 4}}));

        object->close();
        // The next round joins the same master with the other persistence, so the last member must
        // be gone first.
        EXPECT_TRUE(waitUntil([&] { return master.memberCount() == 0; }));
    }
}

TEST_F(RemoteSharedObjectTest, JoinsAgainAfterAReconnectionUnlessClosed)
{
    master.replace({{"kept", 1}, {"gone", 2}});
    // Opened before there is a connection, the object joins once one is established.
    open(u"state"_s);
    establish();
    takeList();

    media.dropConnections();
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_CLOSED);
    master.remove(u"gone"_s);
    // Without a connection the object keeps its last data, so it still holds the key that the
    // server has just removed.
    EXPECT_EQ(object->data().size(), 2);
    establish();
    // The clear covers the key that went meanwhile, so no delete names it, and the kept key has no
    // old value.
    const ChangeList first{{Code::Clear}, {Code::Change, u"kept"_s}};
    EXPECT_EQ(takeList(), first);
    EXPECT_EQ(object->data(), master.data());

    // The change is under way when the client joins anew, and belongs to the join before.
    master.set(u"kept"_s, 5);
    object->connect();
    object->connect();
    settle();
    // Two joins in a row give one list, and the change to 5 shows neither as a list of its own nor
    // as an old value.
    EXPECT_EQ(lists, QList<ChangeList>{first});

    object->close();
    establish();
    settle();
    // Settling first gives a mistaken join the time to reach the server.
    EXPECT_EQ(master.memberCount(), 0);
}

TEST_F(RemoteSharedObjectTest, DeliversMessagesInTheirPlaceAmongTheChanges)
{
    devserver::Peer &client = establish();
    server.object(u"so30"_s).replace({{"b", 1}, {"c", 2}});
    open(u"so30"_s);
    takeList();
    std::optional<qsizetype> keysAtMessage;
    object->setClient({{"note", [&](const CallArguments &arguments) {
                            EXPECT_EQ(arguments[2], Value(7));
                            keysAtMessage = object->data().size();
                        }}});
    const RtmpMessage mixed =
        WireVector::named("shared object message and deletes together, type 16").toMessage();
    client.send(mixed);
    EXPECT_EQ(takeList(), (ChangeList{{Code::Delete, u"b"_s, 1}, {Code::Delete, u"c"_s, 2}}));
    // Both keys were still there when the handler ran: the deletes that follow in the same message
    // are applied after it, not before.
    EXPECT_EQ(keysAtMessage, 2);

    // The handler destroys the object in the middle of its message. The deletes behind it must
    // then touch nothing, and no list may come.
    object->setClient({{"note", [&] { object.reset(); }}});
    client.send(mixed);
    settle();
    EXPECT_FALSE(object);
    EXPECT_TRUE(lists.isEmpty());
}

TEST_F(RemoteSharedObjectTest, NamesEachKeyOnceInAListWithItsLastChangeInItsPlace)
{
    master.replace({{"a", 1}, {"b", 2}, {"c", 3}});
    establish();
    open(u"state"_s);
    takeList();
    master.together([&] {
        master.set(u"a"_s, 10);
        master.set(u"b"_s, 20);
        master.set(u"a"_s, 11);
        master.remove(u"c"_s);
        master.set(u"new"_s, 1);
        master.remove(u"b"_s);
        master.remove(u"new"_s);
        master.set(u"c"_s, 30);
    });
    // Key a changed twice but is named once, with 1, its value before the list. Key c was removed
    // and set again, which makes a change from 3. The new key came and went within the list, so
    // its delete has no old value.
    EXPECT_EQ(takeList(), (ChangeList{{Code::Change, u"a"_s, 1},
                                      {Code::Delete, u"b"_s, 2},
                                      {Code::Delete, u"new"_s},
                                      {Code::Change, u"c"_s, 3}}));

    // Nothing before a clear survives it, so the clear parts the list.
    master.together([&] {
        master.set(u"a"_s, 12);
        master.replace({{"a", 13}});
        master.set(u"a"_s, 14);
    });
    // The 12 before the clear is reported against 11. After the clear, 13 and 14 fold into one
    // change without an old value.
    EXPECT_EQ(takeList(), (ChangeList{{Code::Change, u"a"_s, 11}, {Code::Clear}, {Code::Change, u"a"_s}}));
    EXPECT_EQ(object->data(), (Value::Record{{"a", 14}}));
}

TEST_F(RemoteSharedObjectTest, DoesNotGrowWithoutBound)
{
    establish();
    open(u"state"_s);
    takeList();
    // Handed over as if decoded, so that the values share their memory.
    const auto fill = [this](int count, const Value &value) {
        SharedObjectMessage message{u"state"_s};
        for (int key = 0; key < count; ++key) {
            message.events.append({SharedObjectEvent::Type::Change, QString::number(key), value});
        }
        emit connection->sharedObjectMessageReceived(message);
        return takeList().size();
    };
    // Twenty such values would pass the bound, as each weighs a little more than a twentieth of
    // it, so 19 fit.
    const Value heavy =
        Value::Record{{"a", Value::List{QByteArray(RemoteSharedObject::MAX_WEIGHT / 20, 'x')}}};
    EXPECT_EQ(fill(100, heavy), 19);
    // The same keys again: the replaced values must give back their weight, or fewer than 19 would
    // fit this time.
    EXPECT_EQ(fill(100, heavy), 19);
    EXPECT_EQ(fill(RemoteSharedObject::MAX_KEYS + 1, true), RemoteSharedObject::MAX_KEYS);
}

TEST_F(RemoteSharedObjectTest, AppliesEachRemovalOfALongListOnceAndKeepsTheOrder)
{
    constexpr int KEYS = 20'000;
    Value::Record full;
    for (int key = 0; key < KEYS; ++key) {
        full.set(QString::number(key), key);
    }
    master.replace(full);
    establish();
    open(u"state"_s);
    takeList();

    // Nine keys in ten go, each named twice, and some come back among the removals, at the end. The list
    // names each key once, with its last change and the value from before the list.
    SharedObjectMessage message{u"state"_s};
    ChangeList expected;
    QStringList kept;
    QStringList back;
    for (int number = 0; number < KEYS; ++number) {
        const QString key = QString::number(number);
        if (number % 10 == 0) {
            kept.append(key);
            continue;
        }
        // A second removal finds the key gone and must add nothing. The 18'000 keys that go make
        // 36'000 removals, and the 2'000 that come back add a change each, yet the list names
        // 18'000 keys.
        message.events.append({SharedObjectEvent::Type::Removed, key});
        message.events.append({SharedObjectEvent::Type::Removed, key});
        if (number % 10 == 7) {
            message.events.append({SharedObjectEvent::Type::Change, key, "back"});
            // The old value is the number from before the list, although the key was removed in
            // between.
            expected.append({Code::Change, key, number});
            back.append(key);
        } else {
            expected.append({Code::Delete, key, number});
        }
    }
    emit connection->sharedObjectMessageReceived(message);
    EXPECT_EQ(takeList(), expected);
    // A key that comes back loses its old place: 7 now stands behind 19990.
    EXPECT_EQ(object->data().keys(), kept + back);
    EXPECT_EQ(object->data()[u"10"_s], Value(10));
    EXPECT_EQ(object->data()[u"17"_s], Value("back"));
}

TEST_F(RemoteSharedObjectTest, ReportsAMessageOfManyChangesWholeBeforeAnythingThatCameAfterIt)
{
    devserver::Peer &client = establish();
    open(u"state"_s);
    takeList();
    QStringList happened;
    connection->setClient({{"after", [&] { happened.append(u"call"_s); }}});
    QObject::connect(object.get(), &RemoteSharedObject::synced, &clock, [&](const ChangeList &changes) {
        happened.append(u"%1 changes, %2 keys"_s.arg(changes.size()).arg(object->data().size()));
    });

    // Read on a thread of its own and applied over several turns, while a call and a stream's message wait.
    constexpr int KEYS = 8 * RemoteSharedObject::MAX_CHANGES_A_TURN;
    // All the values together come to about the size up to which a message is read in turn.
    const QString filler(RtmpConnection::LARGEST_MESSAGE_READ_IN_TURN / KEYS, u'x');
    Value::Record many;
    for (int key = 0; key < KEYS; ++key) {
        many.set(QString::number(key), filler);
    }
    master.merge(many);
    client.send(RtmpCommand{u"after"_s}.toMessage());
    QObject::connect(connection.get(), &RtmpConnection::streamMessageReceived, &clock,
                     [&] { happened.append(u"stream"_s); });
    client.send({.type = RtmpMessage::Type::Audio, .streamId = 1, .payload = "a"});
    ASSERT_TRUE(waitUntil([&] { return happened.size() == 3; })) << happened.join(", ").toStdString();
    // One list reports every change, and by then all the keys are in the data. A list for each
    // turn, or a call or stream message let through between turns, would fail here.
    EXPECT_EQ(happened, QStringList({u"%1 changes, %1 keys"_s.arg(KEYS), u"call"_s, u"stream"_s}));
}
