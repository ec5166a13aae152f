#pragma once

#include "MediaProbe.h"
#include "support/Printers.h"
#include "support/TestScreen.h"

#include <gmock/gmock.h>

/// A client's window and sound, connected to the development server. Sound and pictures play in real time,
/// while the client's timers wait for the test.
class MediaFixture : public testing::Test
{
protected:
    explicit MediaFixture(const char *system = "Android",
                          Window::WebEngine webEngine = Window::WebEngine::Stub,
                          const ScreenKind &kind = TABLET)
        : screen(kind, settingsFor(system), webEngine)
    {
        context.nc().connectTo(server.media().address());
        EXPECT_TRUE(waitUntil([this] { return context.nc().isConnected(); }));
    }

    devserver::Server server;
    TestScreen screen;
    TestContext &context = screen.context;
    ManualClock &clock = screen.device.clock();
    Window &window = screen.window;
    MediaProbe probe{server, context};
    Listener &listener = probe.listener;

private:
    Settings settingsFor(const char *system) const
    {
        QProcessEnvironment variables = server.clientSettings();
        variables.insert(QStringLiteral("OSTRELIN_DEVICE"), QString::fromUtf8(system));
        return Settings(variables);
    }
};
