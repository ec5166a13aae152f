// The built client watching a recorded full-HD share in its window, fitted and at its own size, beside a
// generic viewer of the remote framebuffer protocol that is fed the same server messages at the same pace:
// the processor time that each spends while the share plays. Both draw on the same X server; the client
// with Qt's software renderer. Run it as docs/benchmarks.md says.

#include "LaunchedProgram.h"
#include "RfbFeed.h"
#include "RoomJoinMoment.h"
#include "devserver/Server.h"
#include "devserver/screen/ScreenShare.h"
#include "screen/Capture.h"
#include "support/Wait.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// A live share's pace.
constexpr auto UPDATE_INTERVAL = 33ms;
/// The client fits the share a second after its start; both draw the opening image meanwhile.
constexpr auto SETTLING_TIME = 3s;
/// Lets the last update be drawn before the count ends.
constexpr auto LAST_DRAWING_TIME = 500ms;
const QString VIEWER = u"/usr/bin/xvncviewer"_s;

void wait(std::chrono::milliseconds time)
{
    QTest::qWait(static_cast<int>(time.count()));
}

/// The whole X screen, for whoever wants to look at what was measured.
void screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("OSTRELIN_SCREENSHOTS");
    if (!folder.isEmpty() && QGuiApplication::primaryScreen()) {
        QDir().mkpath(folder);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + u".png"_s));
    }
}

QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(u"xdotool"_s, arguments);
    require(process.waitForFinished(), "xdotool did not end.");
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

/// The built client, signed on to the development server's room, with the share on its Screen tab.
class WatchingClient
{
public:
    explicit WatchingClient(const Capture &capture)
        : m_share(m_server, capture.settings, capture.messages)
    {
        m_server.room().state().set(u"imagesTabNavigatorID"_s, "myLiveImage");
        QProcessEnvironment settings = m_server.clientSettings();
        settings.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        settings.insert(u"QT_QUICK_BACKEND"_s, u"software"_s);
        m_program.launch(LaunchedProgram::builtBeside(u"ostrelin"_s),
                         {m_server.signOnLink(u"Robin"_s, u"Ellis"_s)}, settings);
        m_program.timeTo(m_joined.moment(), "The client did not join the room.");
        m_share.start();
        wait(SETTLING_TIME);
    }

    /// As the attendee does, by a double tap on the share.
    void showAtOwnSize()
    {
        QHash<QString, int> geometry;
        // Only the client's window has this name; the viewer's has its own.
        for (const QString &line : xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Ostrelin$"_s,
                                            u"getwindowgeometry"_s, u"--shell"_s})) {
            geometry.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
        }
        require(geometry.value(u"WIDTH"_s) > 0, "The client's window was not found.");
        // The middle of the stage, right of the people and the chat, below the tabs.
        const int x = geometry[u"X"_s] + geometry[u"WIDTH"_s] * 3 / 5;
        const int y = geometry[u"Y"_s] + geometry[u"HEIGHT"_s] / 2;
        xdotool({u"mousemove"_s, QString::number(x), QString::number(y), u"click"_s, u"--repeat"_s, u"2"_s,
                 u"--delay"_s, u"80"_s, u"1"_s});
        wait(SETTLING_TIME);
    }

    Seconds play()
    {
        bool finished = false;
        QObject::connect(&m_share, &devserver::ScreenShare::finished, &m_share,
                         [&finished] { finished = true; });
        const ProcessUse before = m_program.use();
        m_share.play(UPDATE_INTERVAL);
        require(waitUntil([&finished] { return finished; }, 60s), "The share did not play through.");
        wait(LAST_DRAWING_TIME);
        return m_program.use().processorTime - before.processorTime;
    }

private:
    devserver::Server m_server;
    devserver::ScreenShare m_share;
    RoomJoinMoment m_joined{m_server};
    LaunchedProgram m_program;
};

/// The generic viewer, fed by a server of ours.
class WatchingViewer
{
public:
    explicit WatchingViewer(const Capture &capture)
        : m_feed(capture.settings.frameSize, capture.messages)
    {
        m_program.launch(VIEWER, {u"-Shared"_s, u"-FullColor"_s, u"127.0.0.1::%1"_s.arg(m_feed.port())});
        require(waitUntil([this] { return m_feed.hasStarted(); }), "The viewer did not connect.");
        wait(SETTLING_TIME);
    }

    Seconds play()
    {
        bool finished = false;
        QObject::connect(&m_feed, &RfbFeed::finished, &m_feed, [&finished] { finished = true; });
        const ProcessUse before = m_program.use();
        m_feed.play(UPDATE_INTERVAL);
        require(waitUntil([&finished] { return finished; }, 60s), "The feed did not play through.");
        wait(LAST_DRAWING_TIME);
        return m_program.use().processorTime - before.processorTime;
    }

private:
    RfbFeed m_feed;
    LaunchedProgram m_program;
};

/// Takes turns between the three, so that a busy machine slows each alike.
void liveShareAgainstViewer(benchmark::State &state)
{
    if (!QFile::exists(VIEWER) || qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("It needs an X server and the viewer: see docs/benchmarks.md.");
        return;
    }
    const Capture capture = Capture::load(u"tight32-1080p"_s);
    Seconds viewerTime{};
    Seconds fittedTime{};
    Seconds ownSizeTime{};
    for ([[maybe_unused]] auto iteration : state) {
        {
            WatchingViewer viewer(capture);
            viewerTime += viewer.play();
            screenshot(u"viewer"_s);
        }
        {
            WatchingClient fitted(capture);
            fittedTime += fitted.play();
            screenshot(u"client-fitted"_s);
        }
        {
            WatchingClient ownSize(capture);
            ownSize.showAtOwnSize();
            ownSizeTime += ownSize.play();
            screenshot(u"client-own-size"_s);
        }
    }
    state.counters["viewer_s"] = {viewerTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["fitted_s"] = {fittedTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["own_size_s"] = {ownSizeTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["fitted_ratio"] = fittedTime / viewerTime;
    state.counters["own_size_ratio"] = ownSizeTime / viewerTime;
}

BENCHMARK(liveShareAgainstViewer)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace
