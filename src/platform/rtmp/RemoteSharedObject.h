#pragma once

#include "platform/amf/AmfReader.h"
#include "platform/device/Disposal.h"
#include "platform/rtmp/RtmpConnection.h"

#include <deque>

/// One entry of a change list.
struct SharedObjectChange
{
    /// Success and Reject answer a client's own write. This client only reads, and passes over them.
    enum class Code { Clear, Change, Delete, Success, Reject };

    Code code = Code::Change;
    QString name = {};   ///< The key; empty for Clear.
    Value oldValue = {}; ///< Undefined when the key is new, as every key is after a Clear.

    bool operator==(const SharedObjectChange &) const = default;
};

using ChangeList = QList<SharedObjectChange>;

/// The local copy of a record that the server keeps for everyone in the room.
///
/// Once open it stays open: it joins again whenever the connection is re-established, and keeps its data
/// meanwhile. The first change list of each join is a Clear followed by a Change for every key. A change list
/// names a key once, however often the server's message changed it. A message of many changes is applied a
/// part at a time, a part in each turn of the event loop, and the connection holds back every message after
/// it until its list is reported. The handler
/// of any signal or message may close or destroy the object. A connection serves one open object of a name.
class RemoteSharedObject : public QObject
{
    Q_OBJECT

public:
    enum class Persistence { Transient, Persistent };

    /// Far more than the largest room needs. A change that would take the copy beyond either is ignored.
    static constexpr qsizetype MAX_KEYS = 100'000;
    static constexpr qsizetype MAX_WEIGHT = 4 * AmfReader::MAX_WEIGHT;
    /// A change costs up to two microseconds in a copy of a hundred thousand keys, so this many keep a turn
    /// of the event loop within a quarter of a frame.
    static constexpr qsizetype MAX_CHANGES_A_TURN = 2048;

    RemoteSharedObject(RtmpConnection &connection, QString name, Persistence persistence);
    ~RemoteSharedObject() override;

    /// Joins now, or as soon as there is a connection. A first change list follows every call, also when
    /// the object had joined already.
    void connect();
    /// Leaves the object and empties the copy.
    void close();
    /// The same, with the copy freed by `disposal`: for an owner that goes with the object, which would wait
    /// for a thread of its own.
    void close(Disposal &disposal);

    QString name() const { return m_name; }
    /// Already holds every change of a list when that list is reported.
    const Value::Record &data() const { return m_data; }
    bool isSynchronised() const { return m_state == State::Synchronised; }

    /// What messages sent through the object may call.
    void setClient(const CallTable &client) { m_client = client; }

signals:
    void synced(const ChangeList &changes);
    /// The server's complaint, such as "SharedObject.BadPersistence".
    void status(const NetStatus &status);

private:
    enum class State { Closed, Waiting, Joining, Synchronised };

    /// A change list put together a change at a time, naming each key once, with its last change in that
    /// change's place and the value that it had before the list: its handlers do their work once, with what
    /// a user would see. A clear parts the list, as nothing before it survives it.
    class ChangeListBuilder
    {
    public:
        void append(SharedObjectChange change);
        ChangeList take();

    private:
        ChangeList m_changes;
        QHash<QString, qsizetype> m_lastPlaceByKey;
        QList<bool> m_isSuperseded;
        bool m_hasSuperseded = false;
    };

    /// A message being handled, over as many turns as its changes need.
    struct Reading
    {
        SharedObjectMessage message;
        /// The next event to handle in its place; the changes all take the place of the first of them.
        qsizetype nextEvent = 0;
        /// The next event to apply, once the changes' place is reached.
        std::optional<qsizetype> nextChange = std::nullopt;
        bool hasReported = false;
        ChangeListBuilder changes = {};
        RtmpConnection::Hold hold = {};
    };

    void join();
    void leave();
    void send(SharedObjectEvent::Type type);
    void onMessage(const SharedObjectMessage &message);
    void readSome();
    /// Returns whether all the message's changes are applied; else the rest waits for a later turn.
    bool applySome(Reading &reading);
    void apply(const SharedObjectEvent &event, ChangeListBuilder &changes);
    std::optional<Value> store(const QString &key, const Value &value);
    /// What a key and its value, if any, add to the copy's weight.
    static qsizetype weightOf(const QString &key, const std::optional<Value> &value);
    void clear();

    QPointer<RtmpConnection> m_connection;
    QString m_name;
    Persistence m_persistence;
    State m_state = State::Closed;
    Value::Record m_data;
    qsizetype m_weight = 0; ///< Of m_data, by the measure of AmfReader.
    CallTable m_client;
    /// The messages being handled, the first of them perhaps in part.
    std::deque<Reading> m_readings;
    /// A clear comes in a message of a few bytes, and must not cost the window what the copy held.
    Disposal m_disposal;
};
