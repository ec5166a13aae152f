/*
 * Carries one stay through connecting, set-up and readiness. The constructor registers the
 * server's calls, follows the connection and connects; setupRoom then builds the components, and
 * counted ready reports lead to the request to join the shared objects. A rejected connection goes
 * straight to the end of the room.
 */
#include "core/room/Room.h"

#include "core/Ostrelin.h"
#include "core/room/RoomComponents.h"
#include "core/room/RoomProtocol.h"

using namespace Qt::StringLiterals;

namespace {

/// Of five: the three managers, the tools and the server's users list. A room without a stage never shows
/// its images manager.
constexpr int READY_REPORTS_NEEDED = 4;

} // namespace

Room::Room(Ostrelin &oslObj)
    : m_oslObj(oslObj)
    , m_connectionManager(oslObj)
    , m_layout(oslObj)
{
    oslObj.nc().setClient(protocol::serverCalls(*this));
    // The handlers must be in place before doConnect, or a signal raised while connecting would be
    // lost.
    followConnection();
    m_connectionManager.doConnect();
}

Room::~Room()
{
    // The call table was built around this room, so it is taken away before the room goes.
    m_oslObj.nc().setClient({});
}

void Room::followConnection()
{
    Notices &notices = m_oslObj.ui().notices();
    connect(&m_connectionManager, &ConnectionManager::alertRaised, this,
            [&notices](const QString &text) { notices.setAlert(text, StatusBanner::RED_ALERT_BOX, true); });
    connect(&m_connectionManager, &ConnectionManager::alertCleared, this,
            [&notices] { notices.removeAlert(); });
    connect(&m_connectionManager, &ConnectionManager::rejected, this,
            [this] { m_end.endRoom(Constants::ROOM_ENDED, u"*** SYSTEM ***"_s); });
}

void Room::setupRoom(const Value &properties)
{
    // Stored before the components are built, because their constructor reads these properties.
    m_oslObj.setRoomProperties(RoomProperties::fromValue(properties, m_oslObj.room().iAmPresenter));
    if (m_components) {
        // On a second set-up no new ready reports need come, so a room that had enough of them
        // repeats the last stage here. With fewer, the count goes on.
        if (m_nbCompsReady >= READY_REPORTS_NEEDED) {
            componentsReadyStage2();
        }
        return;
    }
    m_components = std::make_unique<RoomComponents>(*this);
    // Put off, so that the report comes when m_components is in place.
    m_oslObj.clock().callLater(this, [this] { m_oslObj.handleComponentReady(u"tools"_s); });
    m_connectionManager.markRoomConnected();
    emit wasSetUp();
}

void Room::handleComponentReady()
{
    // Tests for equality, so the fourth report triggers the stage and a fifth, which makes the
    // count 5, does not trigger it again.
    if (++m_nbCompsReady == READY_REPORTS_NEEDED) {
        componentsReadyStage2();
    }
}

void Room::componentsReadyStage2()
{
    m_connectionManager.setConnectionState(ConnectionManager::State::Ready);
    m_oslObj.nc().call(u"readyToConnectToSOs"_s);
}
