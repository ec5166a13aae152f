#include "devserver/demo/Demo.h"

#include "devserver/Server.h"
#include "devserver/demo/Timeline.h"
#include "platform/rtmp/RemoteSharedObject.h"
#include "support/ManualClock.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <iostream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace devserver;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

namespace {

/// One of the built programs, which is ended with the test.
class BuiltProgram : public QProcess
{
public:
    BuiltProgram(const QString &name, const QStringList &arguments, const QStringList &settings = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &setting : settings) {
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        }
        for (const QString &folder : {u"XDG_CACHE_HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s}) {
            environment.insert(folder, m_home.path());
        }
        setProcessEnvironment(environment);
        start(QCoreApplication::applicationDirPath() + u'/' + name, arguments);
    }

    ~BuiltProgram() override
    {
        kill();
        waitForFinished();
    }

    QStringList outputLines() { return QString::fromUtf8(readAllStandardOutput()).trimmed().split(u'\n'); }

    /// All that it has written to standard error so far.
    const QByteArray &errors()
    {
        m_errors += readAllStandardError();
        return m_errors;
    }

private:
    QTemporaryDir m_home;
    QByteArray m_errors;
};

using NamedPrograms = std::vector<std::pair<const char *, BuiltProgram *>>;

/// How each program stands, and what it has written to standard error, for the message of a failure.
std::string reportOn(const NamedPrograms &programs)
{
    std::string text;
    for (const auto &[name, program] : programs) {
        const std::string state = program->state() != QProcess::NotRunning ? "runs"
                                  : program->exitStatus() == QProcess::CrashExit
                                      ? "has crashed"
                                      : "has ended with " + std::to_string(program->exitCode());
        text += "--- " + std::string(name) + " " + state + "; it wrote to standard error:\n"
                + program->errors().toStdString();
    }
    return text;
}

TEST(WebDemo, TheBuiltClientFollowsTheMeetingAndItsReplay)
{
    BuiltProgram server(u"ostrelin-devserver"_s, {u"--once"_s, u"--speed=3"_s});
    ASSERT_TRUE(server.waitForReadyRead()) << server.errors().toStdString();
    const QStringList startUp = server.outputLines();
    const QStringList settings = startUp.filter(u"OSTRELIN_"_s);
    BuiltProgram attendee(u"ostrelin"_s, {startUp.last()}, settings);
    BuiltProgram viewer(u"ostrelin"_s, {startUp.filter(u"replay"_s).value(0).section(u' ', -1)}, settings);
    const NamedPrograms programs{
        {"the server", &server}, {"the attendee", &attendee}, {"the viewer", &viewer}};
    const auto reportFailure = qScopeGuard([&] {
        if (testing::Test::HasFailure()) {
            std::cerr << reportOn(programs);
        }
    });
    // The server ends once the meeting and its replay have each played through, and says on standard error
    // how each has gone. A show whose audience has left begins again when a client comes back, and is waited
    // for; a client that has ended ends the wait at once.
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::ranges::any_of(
                programs, [](const auto &named) { return named.second->state() == QProcess::NotRunning; });
        },
        150s));
    ASSERT_EQ(server.state(), QProcess::NotRunning);

    const QStringList requests = server.outputLines();
    for (const QString &room : {u""_s, u"replay: "_s}) {
        for (int slide = 1; slide <= 4; ++slide) {
            EXPECT_THAT(requests,
                        Contains(room + u"GET /pptShow/KT3/ready/345/spring/Slide%1.PNG"_s.arg(slide)));
        }
        EXPECT_THAT(requests, Contains(room + u"play harbour"_s));
    }
    EXPECT_THAT(requests,
                IsSupersetOf({u"play 7"_s, u"GET /shares"_s, u"GET /style.css"_s, u"replay: play 77/7_0"_s,
                              u"replay: play 77/7_0 from 48000 ms"_s, u"replay: play 77/projection_1"_s}));
    EXPECT_THAT(requests.filter(u"/support/"_s), IsEmpty());
    for (BuiltProgram *client : {&attendee, &viewer}) {
        EXPECT_EQ(client->state(), QProcess::Running);
        // The tests keep off the sound server: the client says so once, in plain words, and hides what Qt
        // says of it and of the web engine's types on every start.
        const std::string errors = client->errors().toStdString();
        EXPECT_THAT(errors, HasSubstr("No sound device was found, so nothing will be heard."));
        EXPECT_EQ(client->errors().count("No sound device"), 1);
        EXPECT_THAT(errors,
                    Not(AnyOf(HasSubstr("qrc:"), HasSubstr("PulseAudio"), HasSubstr("as a QML type"))));
    }
}

/// All that a show sees of an attendee: a connection that joins the room state, which starts the show.
class Spectator
{
public:
    Spectator(Server &server, Clock &clock, const QString &application)
        : m_connection(clock)
    {
        m_roomState.connect();
        m_connection.connectTo(server.media().address(application),
                               {Value::Record{{"userID", 1}}, server.room().accessPassword, false});
    }

private:
    RtmpConnection m_connection;
    RemoteSharedObject m_roomState{m_connection, u"roomState_so"_s,
                                   RemoteSharedObject::Persistence::Persistent};
};

class DemoRun : public testing::Test
{
protected:
    /// The script's two minutes in little more than one second.
    static constexpr double SPEED = 100;

    DemoRun()
    {
        QObject::connect(&demo, &Demo::reported, &demo, [this](const QString &line) { lines.append(line); });
        QObject::connect(&demo, &Demo::playedThrough, &demo, [this] { hasPlayedThrough = true; });
    }

    bool hasReported(const QString &line)
    {
        return waitUntil([&] { return lines.contains(line); });
    }

    std::unique_ptr<Spectator> comeTo(const QString &application)
    {
        return std::make_unique<Spectator>(demo.server(), clock, application);
    }

    static inline const QString MEETING = u"TarvosaVoice3/%1"_s.arg(ServicePages::ROOM_ID);
    static inline const QString REPLAY =
        u"TarvosaVoice3/R%1/%2/1"_s.arg(ServicePages::ROOM_ID).arg(RecordedShow::RECORD_ID);

    Demo demo{{}, QCoreApplication::applicationDirPath() + u"/../demo"_s, SPEED};
    ManualClock clock;
    QStringList lines;
    bool hasPlayedThrough = false;
};

// As when one client starts so slowly that the other's show is over by the time it comes.
TEST_F(DemoRun, EndsOnlyOnceTheMeetingAndItsReplayHaveEachPlayedThrough)
{
    auto attendee = comeTo(MEETING);
    ASSERT_TRUE(hasReported(u"The meeting has played to its end."_s));
    attendee.reset();
    ASSERT_TRUE(waitUntil([&] { return lines.filter(u"The meeting has lost its audience"_s).size() == 1; }));
    processEvents();
    EXPECT_FALSE(hasPlayedThrough);

    const auto viewer = comeTo(REPLAY);
    ASSERT_TRUE(waitUntil([&] { return hasPlayedThrough; }));
    EXPECT_THAT(lines, IsSupersetOf({u"The meeting has begun."_s, u"The replay has begun."_s,
                                     u"The replay has played to its end."_s}));
}

TEST(DemoTimeline, LeavesTheSameRoomHoweverItGotThere)
{
    const Script lines = script::parse(uR"(
        0:00  enter Ann "Ann Lee"
        0:00  slide 1
        0:05  enter Bob "Bob Ray"
        0:08  chat Ann "Hello"
        0:10  screen
        0:20  slide 2
        0:21  box 1 2 3 4 teal)"_s);
    Server server;
    ManualClock clock;
    Timeline timeline(clock, server.objects(), cues::fromScript(lines, {}), 2);
    QStringList heard;
    QObject::connect(&timeline, &Timeline::cued, &timeline, [&heard](const QString &name) { heard += name; });
    const auto room = [&server] {
        return Value(Value::List{server.room().state().data(), server.room().users().data(),
                                 server.object(u"wb2_so"_s).data()});
    };

    timeline.moveTo(0s);
    const Value opening = room();
    timeline.setRunning(true);
    clock.advance(6s);
    timeline.setRunning(false);
    clock.advance(60s);
    EXPECT_EQ(timeline.position(), 12s);
    const Value sharing = room();
    timeline.setRunning(true);
    clock.advance(6s);
    EXPECT_TRUE(server.object(u"wb2_so"_s).data().contains("2_001"));
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(u"chat"_s, u"screen"_s, u"screen"_s));

    timeline.moveTo(0s);
    EXPECT_EQ(room(), opening);
    timeline.moveTo(12s);
    EXPECT_EQ(room(), sharing);
    EXPECT_THAT(heard, ElementsAre(u"screen"_s));
}

} // namespace
