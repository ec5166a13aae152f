#include "platform/device/KeepAwake.h"

#include <QCoreApplication>
#include <QUuid>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusMessage>
#endif

using namespace Qt::StringLiterals;

// The desktop lifts the request when the bus connection that made it closes, so the request has a
// connection to itself.
KeepAwake::KeepAwake()
    : m_connectionName(QUuid::createUuid().toString())
{
#ifdef QT_DBUS_LIB
    const QString service = u"org.freedesktop.ScreenSaver"_s;
    auto request =
        QDBusMessage::createMethodCall(service, u"/org/freedesktop/ScreenSaver"_s, service, u"Inhibit"_s);
    request << QCoreApplication::applicationName() << u"Attending a conference"_s;
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName).send(request);
#endif
}

KeepAwake::~KeepAwake()
{
#ifdef QT_DBUS_LIB
    QDBusConnection::disconnectFromBus(m_connectionName);
#endif
}
