#include "platform/rtmp/RemoteSharedObject.h"

#include <QHash>

#include <algorithm>

namespace {

/// A key that changes several times in one list keeps only its last change, in that change's place, with the
/// value that it had before the list: its handlers do their work once, with what a user would see. A clear
/// parts the list, as nothing before it survives it.
ChangeList lastChangeOfEachKey(ChangeList changes)
{
    using Code = SharedObjectChange::Code;

    if (changes.size() < 2) {
        return changes;
    }
    QHash<QString, qsizetype> lastPlaceByKey;
    QList<bool> isSuperseded(changes.size(), false);
    for (qsizetype place = 0; place < changes.size(); ++place) {
        SharedObjectChange &change = changes[place];
        if (change.code == Code::Clear) {
            lastPlaceByKey.clear();
        } else if (change.code == Code::Change || change.code == Code::Delete) {
            if (const auto last = lastPlaceByKey.find(change.name); last != lastPlaceByKey.end()) {
                change.oldValue = std::move(changes[*last].oldValue);
                isSuperseded[std::exchange(*last, place)] = true;
            } else {
                lastPlaceByKey.insert(change.name, place);
            }
        }
    }
    ChangeList lastChanges;
    for (qsizetype place = 0; place < changes.size(); ++place) {
        if (!isSuperseded.at(place)) {
            lastChanges.append(std::move(changes[place]));
        }
    }
    return lastChanges;
}

} // namespace

RemoteSharedObject::RemoteSharedObject(RtmpConnection &connection, QString name, Persistence persistence)
    : m_connection(&connection)
    , m_name(std::move(name))
    , m_persistence(persistence)
{
    QObject::connect(&connection, &RtmpConnection::established, this, &RemoteSharedObject::join);
    QObject::connect(&connection, &RtmpConnection::lost, this,
                     [this] { m_state = m_state == State::Closed ? State::Closed : State::Waiting; });
    QObject::connect(&connection, &RtmpConnection::sharedObjectMessageReceived, this,
                     &RemoteSharedObject::onMessage);
}

RemoteSharedObject::~RemoteSharedObject()
{
    leave();
}

void RemoteSharedObject::connect()
{
    if (m_state != State::Joining) {
        leave();
        m_state = State::Waiting;
        join();
    }
}

void RemoteSharedObject::close()
{
    leave();
    clear();
}

void RemoteSharedObject::join()
{
    if (m_state == State::Waiting && m_connection && m_connection->isConnected()) {
        m_state = State::Joining;
        send(SharedObjectEvent::Type::Use);
    }
}

void RemoteSharedObject::leave()
{
    if (std::exchange(m_state, State::Closed) >= State::Joining && m_connection) {
        send(SharedObjectEvent::Type::Release);
    }
}

void RemoteSharedObject::send(SharedObjectEvent::Type type)
{
    const SharedObjectMessage message{m_name, m_persistence == Persistence::Persistent, {{type}}};
    m_connection->send(message.toMessage(m_connection->encoding()));
}

void RemoteSharedObject::onMessage(const SharedObjectMessage &message)
{
    if (message.name != m_name) {
        return;
    }
    // All the changes make one list, which is reported in the place of the first of them.
    bool hasApplied = false;
    const QPointer alive(this);
    for (const SharedObjectEvent &event : message.events) {
        if (!alive || m_state < State::Joining) {
            return;
        }
        if (event.type == SharedObjectEvent::Type::Message) {
            m_client.invoke(event.name, event.value.toList());
        } else if (event.type == SharedObjectEvent::Type::Status) {
            emit status(NetStatus::fromInfo(Value::Record{{"level", event.value}, {"code", event.name}}));
        } else if (!std::exchange(hasApplied, true)) {
            if (const ChangeList changes = apply(message.events); !changes.isEmpty()) {
                emit synced(changes);
            }
        }
    }
}

ChangeList RemoteSharedObject::apply(const QList<SharedObjectEvent> &events)
{
    ChangeList changes;
    const bool opensJoin = std::any_of(events.begin(), events.end(), [](const SharedObjectEvent &event) {
        return event.type == SharedObjectEvent::Type::UseAccepted;
    });
    if (opensJoin) {
        // Some servers send no clear of their own for a persistent object.
        m_state = State::Synchronised;
        apply({SharedObjectEvent::Type::Clear}, changes);
    }
    // What comes before the answer to a join belongs to an earlier one.
    if (isSynchronised()) {
        for (const SharedObjectEvent &event : events) {
            apply(event, changes);
        }
    }
    return lastChangeOfEachKey(std::move(changes));
}

void RemoteSharedObject::apply(const SharedObjectEvent &event, ChangeList &changes)
{
    using Code = SharedObjectChange::Code;

    switch (event.type) {
    case SharedObjectEvent::Type::Clear:
        clear();
        if (changes.isEmpty() || changes.last().code != Code::Clear) {
            changes.append({Code::Clear});
        }
        break;
    case SharedObjectEvent::Type::Change:
        if (std::optional<Value> oldValue = store(event.name, event.value)) {
            changes.append({Code::Change, event.name, std::move(*oldValue)});
        }
        break;
    case SharedObjectEvent::Type::Removed: {
        std::optional<Value> oldValue = m_data.take(event.name);
        m_weight -= weightOf(event.name, oldValue);
        changes.append({Code::Delete, event.name, oldValue ? std::move(*oldValue) : Value()});
        break;
    }
    case SharedObjectEvent::Type::ChangeAccepted:
        changes.append({Code::Success, event.name, m_data[event.name]});
        break;
    default:
        break;
    }
}

/// Returns the key's value before, undefined when the key is new; or nothing when there was no room. A
/// copy of a hundred thousand keys takes a change list of as many, so the key is looked up once.
std::optional<Value> RemoteSharedObject::store(const QString &key, const Value &value)
{
    std::optional<Value> oldValue = m_data.exchange(key, value);
    const qsizetype weight = m_weight - weightOf(key, oldValue) + key.size() + value.weight();
    if (weight <= MAX_WEIGHT && (oldValue || m_data.size() <= MAX_KEYS)) {
        m_weight = weight;
        return oldValue ? std::move(oldValue) : Value();
    }
    if (oldValue) {
        m_data.exchange(key, std::move(*oldValue));
    } else {
        m_data.remove(key);
    }
    return std::nullopt;
}

qsizetype RemoteSharedObject::weightOf(const QString &key, const std::optional<Value> &value)
{
    return value ? key.size() + value->weight() : 0;
}

void RemoteSharedObject::clear()
{
    m_data.clear();
    m_weight = 0;
}
