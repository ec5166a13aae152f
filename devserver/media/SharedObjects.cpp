/*
 * Keeps the master copies of shared objects and tells their members about each change. The verbs
 * alter the data first and then hand a list of events to publish, which sends it to every member,
 * or only gathers it while together is running. SharedObjects creates the objects by name and
 * turns clients' use and release events into join and leave.
 */
#include "devserver/media/SharedObjects.h"

namespace devserver {

namespace {

QList<SharedObjectEvent> changeEvents(const Value::Record &fields)
{
    QList<SharedObjectEvent> events;
    for (const auto &[key, value] : fields) {
        events.append({SharedObjectEvent::Type::Change, key, value});
    }
    return events;
}

} // namespace

SharedObject::SharedObject(QString name)
    : m_name(std::move(name))
{
}

void SharedObject::set(const QString &key, const Value &value)
{
    merge({{key, value}});
}

void SharedObject::merge(const Value::Record &fields)
{
    m_data.merge(fields);
    publish(changeEvents(fields));
}

void SharedObject::setField(const QString &key, const QString &field, const Value &value)
{
    // Works on a copy of the record and publishes it whole, so members get one change of the key
    // with all its fields. A loop of setField calls sends the record each time unless wrapped in
    // together.
    Value::Record record = m_data[key].toRecord();
    record.set(field, value);
    set(key, record);
}

void SharedObject::removeKeys(const QStringList &keys)
{
    QList<SharedObjectEvent> events;
    for (const QString &key : keys) {
        // Keys that are absent produce no event, and if none was present nothing is sent and the
        // version stays.
        if (m_data.remove(key)) {
            events.append({SharedObjectEvent::Type::Removed, key});
        }
    }
    if (!events.isEmpty()) {
        publish(events);
    }
}

void SharedObject::replace(const Value::Record &fields)
{
    m_data = fields;
    QList<SharedObjectEvent> events = changeEvents(fields);
    // The clear has to come first, or it would wipe out the changes that follow it.
    events.prepend({SharedObjectEvent::Type::Clear});
    publish(events);
}

void SharedObject::together(const std::function<void()> &verbs)
{
    // While this holds a list, publish appends to it and sends nothing.
    m_gathered.emplace();
    verbs();
    // Gathering ends before the publish below, which would otherwise only add the events to the
    // list again.
    const QList<SharedObjectEvent> events = *std::exchange(m_gathered, std::nullopt);
    if (!events.isEmpty()) {
        publish(events);
    }
}

void SharedObject::send(const QString &handler, const Value::List &arguments)
{
    // Goes through publish like a change, so within together a message keeps its place among the
    // changes.
    publish({{SharedObjectEvent::Type::Message, handler, arguments}});
}

void SharedObject::join(Peer &client, bool isPersistent)
{
    // A client that joins twice stays in the list once, and so gets each change once.
    leave(client);
    m_members.append(&client);
    m_isPersistent = isPersistent;

    // Like some real servers, this one leaves the clear of a persistent object to the client.
    QList<SharedObjectEvent> events{{SharedObjectEvent::Type::UseAccepted}};
    if (!isPersistent) {
        events.append({SharedObjectEvent::Type::Clear});
    }
    // The newcomer alone gets the present contents, under the current version, since nothing has
    // changed for the others.
    sendTo(client, events + changeEvents(m_data));
}

void SharedObject::publish(const QList<SharedObjectEvent> &events)
{
    if (m_gathered) {
        m_gathered->append(events);
        return;
    }
    // One step for each published list, not for each event: from version 1, two separate sets lead
    // to 3, but the same two within together lead to 2.
    ++m_version;
    for (Peer *member : std::as_const(m_members)) {
        sendTo(*member, events);
    }
}

void SharedObject::sendTo(Peer &client, const QList<SharedObjectEvent> &events) const
{
    client.send(SharedObjectMessage{m_name, m_isPersistent, events, m_version}.toMessage(client.encoding()));
}

SharedObjects::SharedObjects(MediaServer &media)
{
    connect(&media, &MediaServer::clientAccepted, this, &SharedObjects::attend);
}

SharedObject &SharedObjects::operator[](const QString &name)
{
    // An existing object is left as it is; the name is passed twice, as the key and as the
    // constructor's argument.
    return m_objects.try_emplace(name, name).first->second;
}

QStringList SharedObjects::names() const
{
    QStringList names;
    for (const auto &entry : m_objects) {
        names.append(entry.first);
    }
    return names;
}

void SharedObjects::forgetTransient()
{
    for (auto &[name, object] : m_objects) {
        // An object that nobody has joined yet counts as transient too. Names and members remain,
        // and the members are sent the clear.
        if (!object.isPersistent()) {
            object.replace();
        }
    }
}

void SharedObjects::attend(Peer &client)
{
    connect(&client, &Peer::received, this, [this, &client](const RtmpMessage &message) {
        if (const auto decoded = SharedObjectMessage::decode(message)) {
            onMessage(client, *decoded);
        }
    });
    connect(&client, &Peer::closed, this, [this, &client] {
        // The members are plain pointers and a peer deletes itself after closing, so every object
        // has to let go of it here.
        for (auto &[name, object] : m_objects) {
            object.leave(client);
        }
    });
}

void SharedObjects::onMessage(Peer &client, const SharedObjectMessage &message)
{
    for (const SharedObjectEvent &event : message.events) {
        // Checked for each event, because a listener to joined may close the client midway, and it
        // must not join again after it was taken out.
        if (event.type == SharedObjectEvent::Type::Use && client.isAccepted()) {
            (*this)[message.name].join(client, message.isPersistent);
            emit joined(message.name, client);
        } else if (event.type == SharedObjectEvent::Type::Release) {
            (*this)[message.name].leave(client);
        }
    }
}

} // namespace devserver
