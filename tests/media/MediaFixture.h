#pragma once

#include "devserver/Server.h"
#include "platform/rtmp/RtmpStream.h"
#include "support/Clips.h"
#include "support/Listener.h"
#include "support/Printers.h"
#include "support/TestScreen.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

namespace devserver {

inline void PrintTo(const Streams::Play &play, std::ostream *out)
{
    *out << play.name.toStdString() << " from " << play.start.count() << " ms";
}

} // namespace devserver

/// A client's window and sound, connected to the development server. Sound and pictures play in real time,
/// while the client's timers wait for the test.
class MediaFixture : public testing::Test
{
protected:
    using Play = devserver::Streams::Play;

    explicit MediaFixture(const char *system = "Android",
                          Window::WebEngine webEngine = Window::WebEngine::Stub,
                          const ScreenKind &kind = TABLET)
        : screen(kind, settingsFor(system), webEngine)
    {
        context.nc().connectTo(server.media().address());
        EXPECT_TRUE(waitUntil([this] { return context.nc().isConnected(); }));
    }

    devserver::Packets flv(const QString &arguments) const
    {
        return devserver::packets::fromFlvFile(clips.make(QStringLiteral("clip.flv"), arguments));
    }

    /// Returns when the server has acted on all that the client has done, and the client on its answers.
    void settle()
    {
        // A play takes two turns: it is sent when the stream has got its id.
        for (int turn = 0; turn < 2; ++turn) {
            processEvents();
            bool answered = false;
            context.nc().request(QStringLiteral("createStream"), [&](const auto &) { answered = true; });
            ASSERT_TRUE(waitUntil([&] { return answered; }));
        }
    }

    /// What the server has been asked to play since the last call.
    QList<Play> newPlays()
    {
        settle();
        const QList<Play> &all = server.streams().plays();
        return all.mid(std::exchange(m_playsSeen, all.size()));
    }

    qsizetype viewers(const char *name)
    {
        settle();
        return server.streams().viewerCount(QString::fromUtf8(name));
    }

    qsizetype timesLogged(const char *text) const
    {
        return context.log().text().count(QString::fromUtf8(text));
    }

    /// Whether the next third of a second is silent.
    bool staysSilent()
    {
        listener.forget();
        const auto hasListened = [this] { return listener.length() >= std::chrono::milliseconds(300); };
        return waitUntil(hasListened) && listener.peak() == 0;
    }

    Clips clips;
    devserver::Server server;
    TestScreen screen;
    TestContext &context = screen.context;
    ManualClock &clock = screen.device.clock();
    Window &window = screen.window;
    Listener listener{context.mixer()};

private:
    Settings settingsFor(const char *system) const
    {
        QProcessEnvironment variables = server.clientSettings();
        variables.insert(QStringLiteral("OSTRELIN_DEVICE"), QString::fromUtf8(system));
        return Settings(variables);
    }

    qsizetype m_playsSeen = 0;
};
