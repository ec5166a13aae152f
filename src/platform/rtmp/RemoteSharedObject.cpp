/*
 * Mirrors a server's record by turning incoming messages into edits of m_data and change lists for
 * the owner. connect leads through Waiting to Joining, and a UseAccepted event makes the state
 * Synchronised; a lost connection puts an open object back to Waiting with its data kept.
 * onMessage queues messages, and readSome handles them in order, leaving the edits to applySome,
 * which may need several turns. Edits go through apply, which keeps m_weight in step with m_data
 * and feeds the ChangeListBuilder.
 */
#include "platform/rtmp/RemoteSharedObject.h"

#include <QHash>

#include <algorithm>

// Keeps m_isSuperseded parallel to m_changes, one flag for each entry. An earlier entry for the
// same key is only flagged, as removing it would shift the places stored in m_lastPlaceByKey.
void RemoteSharedObject::ChangeListBuilder::append(SharedObjectChange change)
{
    using Code = SharedObjectChange::Code;

    // Clears in a row merge into one, so the clear that applySome adds on a join and the server's
    // own are reported once.
    if (change.code == Code::Clear) {
        if (!m_changes.isEmpty() && m_changes.constLast().code == Code::Clear) {
            return;
        }
        m_lastPlaceByKey.clear();
    } else if (change.code == Code::Change || change.code == Code::Delete) {
        if (const auto last = m_lastPlaceByKey.find(change.name); last != m_lastPlaceByKey.end()) {
            // The first old value is carried along: a key going from 1 to 2 and then to 3 is
            // reported once, with old value 1.
            change.oldValue = std::move(m_changes[*last].oldValue);
            m_isSuperseded[std::exchange(*last, m_changes.size())] = true;
            m_hasSuperseded = true;
        } else {
            m_lastPlaceByKey.insert(change.name, m_changes.size());
        }
    }
    m_changes.append(std::move(change));
    m_isSuperseded.append(false);
}

ChangeList RemoteSharedObject::ChangeListBuilder::take()
{
    if (!m_hasSuperseded) {
        return std::exchange(m_changes, {});
    }
    ChangeList lastChanges;
    for (qsizetype place = 0; place < m_changes.size(); ++place) {
        if (!m_isSuperseded.at(place)) {
            lastChanges.append(std::move(m_changes[place]));
        }
    }
    return lastChanges;
}

RemoteSharedObject::RemoteSharedObject(RtmpConnection &connection, QString name, Persistence persistence)
    : m_connection(&connection)
    , m_name(std::move(name))
    , m_persistence(persistence)
{
    QObject::connect(&connection, &RtmpConnection::established, this, &RemoteSharedObject::join);
    QObject::connect(&connection, &RtmpConnection::lost, this, [this] {
        m_readings.clear();
        // Waiting lets the next established signal join again; a closed object stays closed.
        m_state = m_state == State::Closed ? State::Closed : State::Waiting;
    });
    QObject::connect(&connection, &RtmpConnection::sharedObjectMessageReceived, this,
                     &RemoteSharedObject::onMessage);
}

RemoteSharedObject::~RemoteSharedObject()
{
    leave();
}

void RemoteSharedObject::connect()
{
    // While Joining, an answer is already due. From Synchronised, a Release and then a Use go out,
    // which brings a fresh first list.
    if (m_state != State::Joining) {
        leave();
        m_state = State::Waiting;
        join();
    }
}

void RemoteSharedObject::close()
{
    close(m_disposal);
}

void RemoteSharedObject::close(Disposal &disposal)
{
    leave();
    disposal.empty(m_data);
    m_weight = 0;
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
    m_readings.clear();
    // Relies on the order of State: only Joining and Synchronised have sent a Use that needs a
    // Release.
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
    m_readings.push_back({message});
    // With more than one queued, an earlier message is still being handled, and readSome will
    // reach this one after it. Starting here would re-enter that reading.
    if (m_readings.size() == 1) {
        readSome();
    }
}

/// The handler of any event may close or destroy the object, which ends the reading.
void RemoteSharedObject::readSome()
{
    const QPointer alive(this);
    while (!m_readings.empty() && m_connection) {
        Reading &reading = m_readings.front();
        const QList<SharedObjectEvent> &events = reading.message.events;
        while (reading.nextEvent < events.size() && m_state >= State::Joining) {
            const SharedObjectEvent &event = events.at(reading.nextEvent);
            if (event.type == SharedObjectEvent::Type::Message) {
                // Step on before running a handler: it may close the object, which clears
                // m_readings and leaves `reading` dangling.
                ++reading.nextEvent;
                m_client.invoke(event.name, event.value.toList());
            } else if (event.type == SharedObjectEvent::Type::Status) {
                ++reading.nextEvent;
                emit status(NetStatus::fromInfo(Value::Record{{"level", event.value}, {"code", event.name}}));
            } else if (reading.hasReported) {
                // The message's edits were all applied and reported at the place of the first, so
                // the others are just stepped over.
                ++reading.nextEvent;
            } else if (!applySome(reading)) {
                // Taken once and kept in the reading across its turns, so it goes when the reading
                // is popped or cleared.
                if (!reading.hold.isHolding()) {
                    reading.hold = m_connection->holdMessages();
                }
                m_connection->clock().callLater(this, [this] { readSome(); });
                return;
            } else {
                ++reading.nextEvent;
                reading.hasReported = true;
                if (const ChangeList changes = reading.changes.take(); !changes.isEmpty()) {
                    emit synced(changes);
                }
            }
            // Test `alive` first, since m_readings is gone with a destroyed object.
            if (!alive || m_readings.empty()) {
                return;
            }
        }
        m_readings.pop_front();
    }
    if (!m_connection) {
        m_readings.clear();
    }
}

bool RemoteSharedObject::applySome(Reading &reading)
{
    const QList<SharedObjectEvent> &events = reading.message.events;
    // An empty nextChange marks the first visit, so the join's clear is not repeated when a later
    // turn resumes.
    if (!reading.nextChange) {
        reading.nextChange = 0;
        const bool opensJoin = std::any_of(events.begin(), events.end(), [](const SharedObjectEvent &event) {
            return event.type == SharedObjectEvent::Type::UseAccepted;
        });
        if (opensJoin) {
            // Some servers send no clear of their own for a persistent object.
            m_state = State::Synchronised;
            apply({SharedObjectEvent::Type::Clear}, reading.changes);
        }
        // What comes before the answer to a join belongs to an earlier one.
        if (!isSynchronised()) {
            // Marks all edits as done, so the message yields an empty list and no synced signal.
            reading.nextChange = events.size();
        }
    }
    qsizetype &next = *reading.nextChange;
    // A message of 5000 events takes three turns, of 2048, 2048 and 904.
    for (const qsizetype end = std::min(events.size(), next + MAX_CHANGES_A_TURN); next < end; ++next) {
        apply(events.at(next), reading.changes);
    }
    return next == events.size();
}

void RemoteSharedObject::apply(const SharedObjectEvent &event, ChangeListBuilder &changes)
{
    using Code = SharedObjectChange::Code;

    switch (event.type) {
    case SharedObjectEvent::Type::Clear:
        clear();
        changes.append({Code::Clear});
        break;
    case SharedObjectEvent::Type::Change:
        // Nothing from store means that the change was refused, so it is not reported either.
        if (std::optional<Value> oldValue = store(event.name, event.value)) {
            changes.append({Code::Change, event.name, std::move(*oldValue)});
        }
        break;
    case SharedObjectEvent::Type::Removed: {
        std::optional<Value> oldValue = m_data.take(event.name);
        m_weight -= weightOf(event.name, oldValue);
        // A key that the copy does not hold is still reported as deleted, with an undefined old
        // value and no change of weight.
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
    // Replacing a value of weight 10 by one of 15 under a two-character key takes a total of 100
    // to 100 - 12 + 17 = 105.
    const qsizetype weight = m_weight - weightOf(key, oldValue) + key.size() + value.weight();
    // The new value is already in m_data, so size() counts a new key. Replacing a value adds no
    // key and needs only the weight check.
    if (weight <= MAX_WEIGHT && (oldValue || m_data.size() <= MAX_KEYS)) {
        m_weight = weight;
        return oldValue ? std::move(oldValue) : Value();
    }
    // Undoes the exchange above; m_weight has not been touched yet and still fits the restored
    // data.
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
    m_disposal.empty(m_data);
    m_weight = 0;
}
