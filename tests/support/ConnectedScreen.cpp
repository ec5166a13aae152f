/*
 * Connects a test window to its own server, and offers a round trip to wait on.
 */
#include "support/ConnectedScreen.h"

#include "support/Wait.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

ConnectedScreen::ConnectedScreen(const ScreenKind &kind)
    : TestScreen(kind)
    , m_marker(context.nc(), u"marker_so"_s, RemoteSharedObject::Persistence::Transient)
{
    context.nc().connectTo(server.media().address());
    exchange();
}

void ConnectedScreen::exchange()
{
    // A marker still joined from the last exchange would count as synchronised at once, so it
    // leaves first.
    m_marker.close();
    m_marker.connect();
    if (!waitUntil([this] { return m_marker.isSynchronised(); })) {
        throw std::runtime_error("The server does not answer.");
    }
}
