#pragma once

#include "core/Ostrelin.h"
#include "core/room/Room.h"
#include "core/room/RoomComponents.h"
#include "devserver/Server.h"
#include "support/TestScreen.h"

/// How a TestClient differs from a tablet with nothing stored.
struct ClientOptions
{
    ScreenKind screen = TABLET;
    QString osDescription = {};
    /// Added to those that lead the client to the server.
    QProcessEnvironment settings = {};
    QString storeFolder = {};
    Window::WebEngine webEngine = Window::WebEngine::Stub;
};

/// The whole client in its window, on a manual clock, talking to a development server over real sockets.
/// Whatever waits throws when it waits in vain, which ends the test as failed.
class TestClient
{
public:
    explicit TestClient(devserver::Server &server, const ClientOptions &options = {});

    void open(const QString &link) { app.onInvoke({link}); }
    /// Signs on and returns once the room state has been replayed.
    void enter(const QString &firstName = QStringLiteral("Ann"),
               const QString &lastName = QStringLiteral("Lee"));
    /// Waits for a join that is under way, and lets the room state be replayed.
    void finishJoining();

    /// Returns when the server has handled all that the client has sent so far, and the client all that the
    /// server had sent by then.
    void sync();
    /// The same, except that it returns at once, without a complaint, when the connection is or goes down.
    void syncUnlessCut();
    /// Lets the clock run fast, a step at a time, while the sockets keep up.
    [[nodiscard]] bool advanceUntil(const std::function<bool()> &condition,
                                    std::chrono::milliseconds step = std::chrono::milliseconds(50));

    ManualClock &clock() { return device.clock(); }
    Room &room();
    RoomComponents &components();
    QString userID() const { return app.myProfile()["userID"].toText(); }

    devserver::Server &server;
    TestDevice device;
    Ostrelin app;
    StageWindow stage{app.ui()};
    Window window;

private:
    void awaitRoundTrip(bool mayBeCut);

    std::optional<std::chrono::milliseconds> m_lastJoin;
};
