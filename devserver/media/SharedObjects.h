#pragma once

#include "devserver/media/MediaServer.h"
#include "platform/rtmp/SharedObjectMessage.h"

#include <functional>
#include <optional>

namespace devserver {

/// The master copy of one shared object. Each verb reaches the clients that have joined as one change list.
class SharedObject
{
public:
    explicit SharedObject(QString name);

    const Value::Record &data() const { return m_data; }
    /// How many clients have joined and not left.
    qsizetype memberCount() const { return m_members.size(); }
    /// As the latest client to join asked for it.
    bool isPersistent() const { return m_isPersistent; }

    void set(const QString &key, const Value &value);
    void merge(const Value::Record &fields);
    /// Changes one field of the record under the key.
    void setField(const QString &key, const QString &field, const Value &value);
    void remove(const QString &key) { removeKeys({key}); }
    /// Removes those of the keys that exist, in one change list.
    void removeKeys(const QStringList &keys);
    /// A clear, followed by the given fields.
    void replace(const Value::Record &fields = {});
    /// Sends what the verbs that `verbs` calls change as one change list, in their order.
    void together(const std::function<void()> &verbs);
    /// Calls a handler of the object's client on every member.
    void send(const QString &handler, const Value::List &arguments = {});

    void join(Peer &client, bool isPersistent);
    void leave(Peer &client) { m_members.removeAll(&client); }

private:
    void publish(const QList<SharedObjectEvent> &events);
    void sendTo(Peer &client, const QList<SharedObjectEvent> &events) const;

    QString m_name;
    bool m_isPersistent = false;
    quint32 m_version = 1;
    Value::Record m_data;
    QList<Peer *> m_members;
    /// The events of the verbs within `together`.
    std::optional<QList<SharedObjectEvent>> m_gathered;
};

/// All shared objects of the server. Each comes into being when it is first named.
class SharedObjects : public QObject
{
    Q_OBJECT

public:
    explicit SharedObjects(MediaServer &media);

    SharedObject &operator[](const QString &name);
    /// Every object that has been named so far.
    QStringList names() const;
    /// Empties the objects that would not outlive the server.
    void forgetTransient();

signals:
    /// The client has been sent the object's contents.
    void joined(const QString &name, devserver::Peer &client);

private:
    void attend(Peer &client);
    void onMessage(Peer &client, const SharedObjectMessage &message);

    std::map<QString, SharedObject> m_objects;
};

} // namespace devserver
