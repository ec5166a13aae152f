#include "core/connection/FastNetConnection.h"

#include "devserver/Server.h"
#include "support/ManualClock.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using Behaviour = devserver::MediaServer::Behaviour;
using Port = devserver::MediaServer::Port;

TEST(FastNetConnection, SkipsWhatFailedAndWaitsLongerInTheSecondPass)
{
    devserver::Server server;
    server.media().setBehaviour(Port::Rtmp, Behaviour::Refuse);
    server.media().setBehaviour(Port::RtmpFallback, Behaviour::Stall);
    ManualClock clock;
    RtmpConnection transport(clock);
    FastNetConnection connection(transport, clock, 2);
    connection.addConnectionMethod({"rtmp", server.media().number(Port::Rtmp)});
    connection.addConnectionMethod({"rtmp", server.media().number(Port::RtmpFallback)});
    QStringList seen;
    bool wasRefused = false;
    QObject::connect(&connection, &FastNetConnection::status, &clock,
                     [&](const NetStatus &news) { seen << news.code; });
    QObject::connect(&transport, &RtmpConnection::status, &clock, [&] { wasRefused = true; });
    const auto waitForAttempts = [&](int count) {
        return waitUntil([&] { return server.media().attempts().size() == count; });
    };

    connection.fConnect({"127.0.0.1", {}, "test"}, {});
    ASSERT_TRUE(waitUntil([&] { return wasRefused; }));
    clock.advance(100ms);
    ASSERT_TRUE(waitForAttempts(2));
    clock.advance(15s + 100ms);
    ASSERT_TRUE(waitForAttempts(3));
    clock.advance(30s - 1ms);
    EXPECT_THAT(seen, testing::IsEmpty());
    clock.advance(1ms);

    EXPECT_EQ(seen, QStringList{"NetConnection.Connect.Failed"});
    EXPECT_EQ(server.media().attempts(), QList({Port::Rtmp, Port::RtmpFallback, Port::RtmpFallback}));
}
