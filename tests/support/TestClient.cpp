/*
 * Drives a whole client against a development server. Joining and round trips wait for the sockets
 * in real time, then move the manual clock so that deferred calls and timers get their turn. The
 * start time of the last join is kept, to tell a new join from the old one.
 */
#include "support/TestClient.h"

#include "support/Wait.h"

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

void require(bool holds, const char *complaint)
{
    if (!holds) {
        throw std::runtime_error(complaint);
    }
}

// Lets the initialiser list set the stage size before the app is built on the device.
Device &withStage(Device &device, QSize size)
{
    device.screen().setStageSize(size);
    return device;
}

Settings settingsFor(const devserver::Server &server, const ClientOptions &options)
{
    QProcessEnvironment environment = server.clientSettings();
    // Inserted last, so an option replaces the server's setting of the same name.
    environment.insert(options.settings);
    return Settings(environment);
}

} // namespace

TestClient::TestClient(devserver::Server &server, const ClientOptions &options)
    : server(server)
    , device({options.osDescription, options.screen.dpi, options.storeFolder})
    , app(withStage(device, options.screen.size), settingsFor(server, options))
    , window(stage, options.webEngine)
{
}

void TestClient::enter(const QString &firstName, const QString &lastName)
{
    open(server.signOnLink(firstName, lastName));
    finishJoining();
}

void TestClient::finishJoining()
{
    // After a first join the room may still hold the old start time, which must not count as
    // joining again.
    const auto hasJoined = [this] { return app.room().startTime && app.room().startTime != m_lastJoin; };
    require(waitUntil(hasJoined), "The client did not join the room.");
    m_lastJoin = app.room().startTime;
    clock().advance(600ms);
}

void TestClient::sync()
{
    awaitRoundTrip(false);
}

void TestClient::syncUnlessCut()
{
    awaitRoundTrip(true);
}

void TestClient::awaitRoundTrip(bool mayBeCut)
{
    // Any request that the server answers will do: both ends handle messages in order.
    const auto answered = std::make_shared<bool>(false);
    // Asked before the request and again during the wait, so a connection that is cut at either
    // point ends it.
    const auto isCut = [&] { return mayBeCut && !app.nc().isConnected(); };
    if (!isCut()) {
        // The callback shares ownership of the flag, since an answer may come after the wait has
        // ended.
        app.nc().request(u"createStream"_s, [answered](const auto &) { *answered = true; });
    }
    require(waitUntil([&] { return *answered || isCut(); }), "The server did not answer.");
    // Moves no time, but runs the deferred calls and the timers that are due now.
    clock().advance(0ms);
}

bool TestClient::advanceUntil(const std::function<bool()> &condition, std::chrono::milliseconds step)
{
    QElapsedTimer sinceStep;
    sinceStep.start();
    return waitUntil([&] {
        if (condition()) {
            return true;
        }
        // At most one step in 2 ms of real time: steps of 50 ms run the clock up to 25 times as
        // fast.
        if (sinceStep.elapsed() >= 2) {
            clock().advance(step);
            sinceStep.restart();
        }
        // The step may just have made it true.
        return condition();
    });
}

Room &TestClient::room()
{
    require(app.currentRoom() != nullptr, "The client is in no room.");
    return *app.currentRoom();
}

RoomComponents &TestClient::components()
{
    // `room()` complains first when there is no room at all.
    require(room().components() != nullptr, "The room has not been set up.");
    return *room().components();
}
