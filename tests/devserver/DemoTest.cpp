#include "devserver/Server.h"
#include "devserver/demo/Timeline.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace devserver;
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

private:
    QTemporaryDir m_home;
};

TEST(WebDemo, TheBuiltClientFollowsTheMeetingAndItsReplay)
{
    BuiltProgram server(u"ostrelin-devserver"_s, {u"--once"_s, u"--speed=3"_s});
    ASSERT_TRUE(server.waitForReadyRead()) << server.readAllStandardError().toStdString();
    const QStringList startUp = server.outputLines();
    const QStringList settings = startUp.filter(u"OSTRELIN_"_s);
    BuiltProgram attendee(u"ostrelin"_s, {startUp.last()}, settings);
    BuiltProgram viewer(u"ostrelin"_s, {startUp.filter(u"replay"_s).value(0).section(u' ', -1)}, settings);
    ASSERT_TRUE(server.waitForFinished(150'000));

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
        EXPECT_FALSE(client->waitForFinished(100));
        EXPECT_THAT(client->readAllStandardError().toStdString(), Not(HasSubstr("qrc:")));
    }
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
