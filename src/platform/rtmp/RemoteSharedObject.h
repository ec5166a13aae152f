#pragma once

#include "platform/amf/AmfReader.h"
#include "platform/rtmp/RtmpConnection.h"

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
/// names a key once, however often the server's message changed it. The handler
/// of any signal or message may close or destroy the object. A connection serves one open object of a name.
class RemoteSharedObject : public QObject
{
    Q_OBJECT

public:
    enum class Persistence { Transient, Persistent };

    /// Far more than the largest room needs. A change that would take the copy beyond either is ignored.
    static constexpr qsizetype MAX_KEYS = 100'000;
    static constexpr qsizetype MAX_WEIGHT = 4 * AmfReader::MAX_WEIGHT;

    RemoteSharedObject(RtmpConnection &connection, QString name, Persistence persistence);
    ~RemoteSharedObject() override;

    /// Joins now, or as soon as there is a connection. A first change list follows every call, also when
    /// the object had joined already.
    void connect();
    /// Leaves the object and empties the copy.
    void close();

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

    void join();
    void leave();
    void send(SharedObjectEvent::Type type);
    void onMessage(const SharedObjectMessage &message);
    ChangeList apply(const QList<SharedObjectEvent> &events);
    void apply(const SharedObjectEvent &event, ChangeList &changes);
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
};
