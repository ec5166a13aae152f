// The built client from its launch to a joined room, beside an empty Qt Quick window with one web view from
// its launch to asking for its page: how long each takes, what each holds in memory once there, and how much
// of a core each spends while nothing happens.

#include "devserver/Server.h"
#include "support/ChildProcess.h"
#include "support/Wait.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// Lets the late work of a start end, such as the web engine's own processes starting and the page drawing.
constexpr auto SETTLING_TIME = 3s;
/// Long enough for a few hundred clock ticks, so that the count is not only rounding.
constexpr auto QUIET_TIME = 10s;

/// What the kernel has counted of a process so far.
struct ProcessUse
{
    double residentMegabytes = 0;
    Seconds processorTime{};

    ProcessUse &operator+=(const ProcessUse &other)
    {
        residentMegabytes += other.residentMegabytes;
        processorTime += other.processorTime;
        return *this;
    }
};

ProcessUse useOf(qint64 pid)
{
    QFile file(u"/proc/%1/stat"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The name, in parentheses, may hold spaces. The fields after it begin with the third, the state.
    const QByteArray line = file.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const auto field = [&fields](int number) { return fields.value(number - 3).toDouble(); };
    const auto ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const auto pageBytes = static_cast<double>(sysconf(_SC_PAGESIZE));
    return {.residentMegabytes = field(24) * pageBytes / 1e6,
            .processorTime = Seconds((field(14) + field(15)) / ticks)};
}

/// The process with all that it has started, such as the web engine's renderers. Their shared pages count
/// once in each.
ProcessUse useOfTree(qint64 pid)
{
    ProcessUse use = useOf(pid);
    const QDir tasks(u"/proc/%1/task"_s.arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + u"/children"_s));
        if (children.open(QIODevice::ReadOnly)) {
            for (const QByteArray &child : children.readAll().split(' ')) {
                if (!child.trimmed().isEmpty()) {
                    use += useOfTree(child.trimmed().toLongLong());
                }
            }
        }
    }
    return use;
}

void require(bool holds, const char *complaint)
{
    if (!holds) {
        throw std::runtime_error(complaint);
    }
}

/// One of the programs built beside this one, on folders of its own, so that each launch starts cold.
class BuiltProgram
{
public:
    void launch(const QString &name, const QStringList &arguments, const QProcessEnvironment &settings = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(settings);
        for (const QString &folder :
             {u"XDG_CACHE_HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_RUNTIME_DIR"_s}) {
            environment.insert(folder, m_home.path());
        }
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_launch = SteadyClock::now();
        m_process.start(QCoreApplication::applicationDirPath() + u'/' + name, arguments);
        require(m_process.waitForStarted(), "A built program did not start.");
    }

    Seconds timeTo(const std::optional<SteadyClock::time_point> &moment, const char *complaint) const
    {
        require(waitUntil([&moment] { return moment.has_value(); }), complaint);
        return *moment - m_launch;
    }

    ProcessUse use() const { return useOf(m_process.processId()); }
    ProcessUse useWithChildren() const { return useOfTree(m_process.processId()); }

private:
    QTemporaryDir m_home;
    ChildProcess m_process; ///< Ended before its folders go.
    SteadyClock::time_point m_launch;
};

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
        m_program.launch(u"empty_web_window"_s, {u"http://127.0.0.1:%1/"_s.arg(m_web.port())});
    }

    Seconds timeToAskForPage() const
    {
        return m_program.timeTo(m_pageAsked, "The window asked for no page.");
    }
    void awaitLoadedPage() const { m_program.timeTo(m_loaded, "The window did not load its page."); }
    const BuiltProgram &program() const { return m_program; }

private:
    devserver::WebServer m_web;
    std::optional<SteadyClock::time_point> m_pageAsked;
    std::optional<SteadyClock::time_point> m_loaded;
    BuiltProgram m_program;
};

/// The built client, signed on to the development server's plain room. It has joined once the server has
/// sent it both the room's state and its users.
class JoinedClient
{
public:
    JoinedClient()
    {
        QObject::connect(&m_server.objects(), &devserver::SharedObjects::joined, &m_server.objects(),
                         [this](const QString &name) {
                             m_joinedObjects.insert(name);
                             if (m_joinedObjects.contains(u"roomState_so"_s)
                                 && m_joinedObjects.contains(u"users_so"_s)) {
                                 m_joined = m_joined.value_or(SteadyClock::now());
                             }
                         });
        m_program.launch(u"ostrelin"_s, {m_server.signOnLink(u"Robin"_s, u"Ellis"_s)},
                         m_server.clientSettings());
    }

    Seconds timeToJoin() const { return m_program.timeTo(m_joined, "The client did not join the room."); }
    const BuiltProgram &program() const { return m_program; }

private:
    devserver::Server m_server;
    QSet<QString> m_joinedObjects;
    std::optional<SteadyClock::time_point> m_joined;
    BuiltProgram m_program;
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
        const auto shareOfCore = [](const BuiltProgram &program, const ProcessUse &before) {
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
