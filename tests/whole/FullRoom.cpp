/*
 * Runs one client through the demo room for the whole-program tests. Tests call enter(), look at
 * the room with isLive() or runUntil(), and call leave() before they enter again. Waiting mostly
 * means moving the client's clock on until a condition holds.
 */
#include "whole/FullRoom.h"

#include "support/Wait.h"

#include <QCoreApplication>

using namespace std::chrono_literals;
using Behaviour = devserver::MediaServer::Behaviour;
using Port = devserver::MediaServer::Port;

namespace {

QDir footage()
{
    // Found from the test program's own directory, so the directory it is started from doesn't
    // matter.
    return QCoreApplication::applicationDirPath() + "/../demo";
}

} // namespace

// Members are made in the order of their declaration: the demo owns the server, the client needs
// the server, and the window is the client's. They go in reverse, the client before its server.
FullRoom::FullRoom(double speed)
    : m_demo({}, footage(), speed)
    , server(m_demo.server())
    , client(server)
    , window(client.window)
{
}

void FullRoom::allow(Protocol protocol)
{
    const Behaviour socket = protocol == Protocol::Rtmpt ? Behaviour::Refuse : Behaviour::Serve;
    // Opens everything first; the two calls below then close the direct ports again if only the
    // tunnel is wanted.
    server.media().setBehaviour(Behaviour::Serve);
    server.media().setBehaviour(Port::Rtmp, socket);
    server.media().setBehaviour(Port::RtmpFallback, socket);
}

void FullRoom::enter()
{
    // The time of the last join outlives its room.
    const auto lastJoin = client.app.room().startTime;
    // A failed ASSERT in here ends only this method; the caller goes on.
    client.open(server.signOnLink("Ann", "Lee"));
    ASSERT_TRUE(
        runUntil([&] { return client.app.currentRoom() && client.app.room().startTime != lastJoin; }));
    client.clock().advance(600ms);
}

// The probe must be new to the window, or an older line with the same text would count as heard.
testing::AssertionResult FullRoom::isLive(const QString &probe)
{
    const bool inRoom = runUntil([&] {
        return client.app.currentRoom() && client.app.nc().isConnected()
               && server.room().attendee(client.userID()) && window.shows("leftContainer")
               && !window.showsText("Connection");
    });
    if (!inRoom) {
        return testing::AssertionFailure() << "not in the room: " << window.texts().join('|').toStdString();
    }
    // A line said while the client is still on its way back is lost, as it would be for anyone, so the
    // server says it again now and then.
    const Value author = Value::Record{{"name", "Tom"}, {"userID", "9"}};
    // Starts at the present, so the line is said at once, then after 3 s, 6 s and so on.
    auto nextSaying = client.clock().elapsed();
    const bool heard = runUntil([&] {
        if (client.clock().elapsed() >= nextSaying) {
            server.room().say(devserver::Room::chatMessage(author, probe));
            nextSaying += 3s;
        }
        return window.showsText(probe);
    });
    if (!heard) {
        window.screenshot("chat-missing");
        return testing::AssertionFailure()
               << "the chat did not come through: " << window.texts().join('|').toStdString();
    }
    return testing::AssertionSuccess();
}

void FullRoom::leave()
{
    window.tap("btnExitRoom");
    ASSERT_TRUE(runUntil([&] { return window.shows("endRoomView"); }));
    // Both sides must be done, or the old connection could still be there when the next join
    // begins.
    ASSERT_TRUE(waitUntil([&] { return !client.app.currentRoom() && server.media().clients().isEmpty(); }));
    client.clock().advance(1s);
}

bool FullRoom::runUntil(const std::function<bool()> &condition)
{
    return client.advanceUntil(condition);
}
