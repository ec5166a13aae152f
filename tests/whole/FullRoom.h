#pragma once

#include "devserver/demo/Demo.h"
#include "support/TestClient.h"

#include <gmock/gmock.h>

enum class Protocol { Rtmp, Rtmpt };

/// One client in the demo room, whose meeting plays at a multiple of its speed on the server's own clock.
class FullRoom : public testing::Test
{
protected:
    explicit FullRoom(double speed = 1);

    /// Leaves the client only the tunnel, or all four methods again.
    void allow(Protocol protocol);

    /// Signs on and lets the clock run until the client is in the room.
    void enter();
    /// The client is connected, in the room that the server has it in, and a line of the chat reaches it.
    [[nodiscard]] testing::AssertionResult isLive(const QString &probe);
    /// Leaves by the exit button and waits for the end view.
    void leave();
    /// Lets the clock run until the condition holds.
    [[nodiscard]] bool runUntil(const std::function<bool()> &condition);

    QString tab() { return roomState()["imagesTabNavigatorID"].toText(); }
    const Value::Record &roomState() { return server.room().state().data(); }

private:
    devserver::Demo m_demo;

protected:
    devserver::Server &server;
    TestClient client;
    Window &window;
};
