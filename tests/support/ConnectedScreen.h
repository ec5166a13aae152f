#pragma once

#include "devserver/Server.h"
#include "platform/rtmp/RemoteSharedObject.h"
#include "support/TestScreen.h"

/// A window whose client is connected to a development server, outside any room: for components that use
/// shared objects, calls or streams.
class ConnectedScreen : public TestScreen
{
public:
    explicit ConnectedScreen(const ScreenKind &kind = TABLET);

    /// Waits until the server has answered all that the client has sent, and the client has taken all that
    /// the server has sent. Throws if that does not happen.
    void exchange();

    devserver::Server server;

private:
    /// Joining it is a round trip behind everything else on the connection.
    RemoteSharedObject m_marker;
};
