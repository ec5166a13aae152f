#pragma once

#include "devserver/Server.h"
#include "platform/rtmp/RtmpConnection.h"
#include "support/ManualClock.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

/// A connection and the development server, over real sockets.
class WireFixture : public testing::Test
{
protected:
    using Port = devserver::MediaServer::Port;

    WireFixture()
    {
        clock.run();
        QObject::connect(connection.get(), &RtmpConnection::status, &clock,
                         [this](const NetStatus &status) { statuses.append(status); });
    }

    /// Connects, and returns the server's end.
    devserver::Peer &establish(Port port = Port::Rtmp)
    {
        connection->connectTo(media.address(u"test"_s, port));
        if (!waitUntil([this] { return connection->isConnected(); })) {
            throw std::runtime_error("Cannot connect");
        }
        statuses.clear();
        return *media.clients().last();
    }

    /// Waits for the next status that has not been taken.
    NetStatus takeStatus()
    {
        return waitUntil([this] { return !statuses.isEmpty(); }) ? statuses.takeFirst() : NetStatus();
    }

    /// Waits until each side has handled all that the other has sent so far.
    void settle()
    {
        for (int trip = 0; trip < 2; ++trip) {
            media.clients().last()->sendStatus(NetStatus::notice(u"settled"_s));
            ASSERT_EQ(takeStatus().code, u"settled"_s);
            const qsizetype before = media.calls(u"settled"_s).size();
            connection->call(u"settled"_s);
            ASSERT_TRUE(waitUntil([&] { return media.calls(u"settled"_s).size() > before; }));
        }
    }

    devserver::Server server;
    devserver::MediaServer &media = server.media();
    ManualClock clock;
    std::unique_ptr<RtmpConnection> connection = std::make_unique<RtmpConnection>(clock);
    QList<NetStatus> statuses;
};
