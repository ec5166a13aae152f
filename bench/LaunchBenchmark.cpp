// The built client from its launch to a joined room, beside an empty Qt Quick window with one web view from
// its launch to asking for its page: how long each takes, what each holds in memory once there, and how much
// of a core each spends while nothing happens.

#include "LaunchedProgram.h"
#include "RoomJoinMoment.h"
#include "devserver/Server.h"
#include "support/Wait.h"

#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// Lets the late work of a start end, such as the web engine's own processes starting and the page drawing.
constexpr auto SETTLING_TIME = 3s;
/// Long enough for a few hundred clock ticks, so that the count is not only rounding.
constexpr auto QUIET_TIME = 10s;

/// The yardstick, and the loopback web server that it asks for its page. The page says when it has loaded.
class EmptyWebWindow
{
public:
    EmptyWebWindow()
    {
        m_web.handle(u"/"_s, [this](const devserver::WebRequest &) {
            m_pageAsked = m_pageAsked.value_or(SteadyClock::now());
            return devserver::WebResponse{.body =
                                              R"html(<!DOCTYPE html><body onload="fetch('/loaded')">)html",
                                          .contentType = "text/html"};
        });
        m_web.handle(u"/loaded"_s, [this](const devserver::WebRequest &) {
            m_loaded = SteadyClock::now();
            return devserver::WebResponse{};
        });
        m_program.launch(LaunchedProgram::builtBeside(u"empty_web_window"_s),
                         {u"http://127.0.0.1:%1/"_s.arg(m_web.port())});
    }

    Seconds timeToAskForPage() const
    {
        return m_program.timeTo(m_pageAsked, "The window asked for no page.");
    }
    void awaitLoadedPage() const { m_program.timeTo(m_loaded, "The window did not load its page."); }
    const LaunchedProgram &program() const { return m_program; }

private:
    devserver::WebServer m_web;
    std::optional<SteadyClock::time_point> m_pageAsked;
    std::optional<SteadyClock::time_point> m_loaded;
    LaunchedProgram m_program;
};

/// The built client, signed on to the development server's plain room. It has joined once the server has
/// sent it both the room's state and its users.
class JoinedClient
{
public:
    JoinedClient()
    {
        m_program.launch(LaunchedProgram::builtBeside(u"ostrelin"_s),
                         {m_server.signOnLink(u"Robin"_s, u"Ellis"_s)}, m_server.clientSettings());
    }

    Seconds timeToJoin() const
    {
        return m_program.timeTo(m_joined.moment(), "The client did not join the room.");
    }
    const LaunchedProgram &program() const { return m_program; }

private:
    devserver::Server m_server;
    RoomJoinMoment m_joined{m_server};
    LaunchedProgram m_program;
};

void wait(std::chrono::milliseconds time)
{
    QTest::qWait(static_cast<int>(time.count()));
}

/// Takes turns between the two, so that a busy machine slows both alike.
void launchToJoinedRoom(benchmark::State &state)
{
    // The first launch of each also reads the program and its libraries from the disk.
    EmptyWebWindow().timeToAskForPage();
    JoinedClient().timeToJoin();
    Seconds windowTime{};
    Seconds clientTime{};
    for ([[maybe_unused]] auto iteration : state) {
        windowTime += EmptyWebWindow().timeToAskForPage();
        clientTime += JoinedClient().timeToJoin();
    }
    state.counters["window_s"] = {windowTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["client_s"] = {clientTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = clientTime / windowTime;
}

/// Both run at once, so that they share whatever else the machine is doing.
void memoryAndQuietProcessor(benchmark::State &state)
{
    for ([[maybe_unused]] auto iteration : state) {
        const EmptyWebWindow window;
        const JoinedClient client;
        window.awaitLoadedPage();
        client.timeToJoin();
        wait(SETTLING_TIME);

        const ProcessUse windowUse = window.program().use();
        const ProcessUse clientUse = client.program().use();
        const ProcessUse windowTree = window.program().useWithChildren();
        const ProcessUse clientTree = client.program().useWithChildren();
        wait(QUIET_TIME);
        const auto shareOfCore = [](const LaunchedProgram &program, const ProcessUse &before) {
            return 100 * (program.use().processorTime - before.processorTime) / QUIET_TIME;
        };

        state.counters["window_MB"] = windowUse.residentMegabytes;
        state.counters["client_MB"] = clientUse.residentMegabytes;
        state.counters["memory_ratio"] = clientUse.residentMegabytes / windowUse.residentMegabytes;
        state.counters["window_all_MB"] = windowTree.residentMegabytes;
        state.counters["client_all_MB"] = clientTree.residentMegabytes;
        state.counters["window_core_%"] = shareOfCore(window.program(), windowUse);
        state.counters["client_core_%"] = shareOfCore(client.program(), clientUse);
    }
}

BENCHMARK(launchToJoinedRoom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(memoryAndQuietProcessor)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
