/*
 * Records when the server has reported both shared objects joined, in either order.
 */
#include "RoomJoinMoment.h"

#include "devserver/Server.h"

using namespace Qt::StringLiterals;

RoomJoinMoment::RoomJoinMoment(devserver::Server &server)
{
    QObject::connect(
        &server.objects(), &devserver::SharedObjects::joined, &server.objects(), [this](const QString &name) {
            m_joinedObjects.insert(name);
            if (m_joinedObjects.contains(u"roomState_so"_s) && m_joinedObjects.contains(u"users_so"_s)) {
                // Later joins come through here too, and value_or keeps the first time.
                m_joined = m_joined.value_or(SteadyClock::now());
            }
        });
}
