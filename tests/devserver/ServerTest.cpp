#include "devserver/Server.h"

#include "platform/device/HttpClient.h"
#include "platform/rtmp/RemoteSharedObject.h"
#include "support/ManualClock.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QProcess>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using devserver::ServicePages;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class DevServer : public testing::Test
{
protected:
    // Makes a plain call of an asynchronous request: it waits until the callback has filled
    // `reply`. A request that fails gives "failed" and one that is never answered "no reply", so a
    // failed match shows which of them happened.
    std::string fetch(const QString &path, const FormFields &query = {})
    {
        std::optional<QByteArray> reply;
        const auto request = http.get(HttpClient::withQuery(server.web().address(path), query),
                                      [&](const auto &body) { reply = body.value_or("failed"); });
        return waitUntil([&] { return reply.has_value(); }) ? reply->toStdString() : "no reply";
    }

    devserver::Server server;
    ManualClock clock;
    HttpClient http{clock};
};

/// Follows the room's conversation as far as the users object.
struct Attendee
{
    // The handlers are in place before the connection is opened, so no call can come too early.
    // The server calls setupRoom, the attendee says that it is ready, the server calls
    // connectToSOs, and only then is the users object joined.
    Attendee(devserver::Server &server, Clock &clock, int userId, const QString &password)
        : connection(clock)
    {
        connection.setClient({
            {"setupRoom", [this] { connection.call(u"readyToConnectToSOs"_s); }},
            {"connectToSOs", [this] { users.connect(); }},
            {"addMessage", [this](const CallArguments &arguments) { message = arguments[0]; }},
        });
        QObject::connect(&connection, &RtmpConnection::status, &connection,
                         [this](const NetStatus &news) { status = news; });
        connection.connectTo(server.media().address(u"?rtmp://origin/TarvosaVoice3/345"_s),
                             {Value::Record{{"userID", userId}, {"name", "Ann Lee"}}, password, false});
    }

    RtmpConnection connection;
    // Must stay below the connection, which it is built on: members are initialised in the order
    // of their declaration.
    RemoteSharedObject users{connection, u"users_so"_s, RemoteSharedObject::Persistence::Transient};
    NetStatus status;
    Value message;
};

} // namespace

TEST_F(DevServer, ChecksEachKindOfLogin)
{
    // The ampersand, space and plus sign all have a meaning in a query, so this password matches
    // only if both ends escape it alike.
    server.pages().password = u"a&b +"_s;
    const FormFields room{{u"companyID"_s, u"12"_s}, {u"roomID"_s, u"7"_s}};
    // A login of type 2 passes with a token and is refused without one. The name holds a "<",
    // which has to come back as "&lt;" in the XML.
    const FormFields signOn = room + FormFields{{u"loginType"_s, u"2"_s}, {u"firstName"_s, u"Zo\u00eb <"_s}};
    const std::tuple<QString, FormFields, const char *> cases[] = {
        {ServicePages::ROOM_LOGIN, room + FormFields{{u"_password"_s, u"a&b +"_s}}, "<roomID>7</roomID>"},
        {ServicePages::ROOM_LOGIN, room + FormFields{{u"_password"_s, u"a"_s}}, "<status>0</status>"},
        {ServicePages::ROOM_LOGIN, signOn + FormFields{{u"_t"_s, u"token"_s}}, "<firstName>Zo\u00eb &lt;<"},
        {ServicePages::ROOM_LOGIN, signOn, "<status>0</status>"},
        {ServicePages::RECAST_LOGIN,
         {{u"recordID"_s, u"9"_s}, {u"recastViewerID"_s, u"4"_s}},
         "<recastViewerNo>4<"},
        {ServicePages::RECAST_LOGIN, {}, "<status>0</status>"},
        {ServicePages::LANGUAGE_FILE, {}, "<LOGIN_FAILED>"},
    };
    for (const auto &[path, query, expected] : cases) {
        EXPECT_THAT(fetch(path, query), HasSubstr(expected));
    }
}

TEST_F(DevServer, ServesRangesAndEndlessBodies)
{
    server.web().serve(u"/files/*"_s, "0123456789");
    QNetworkRequest request(server.web().address(u"/files/a"_s));
    // A range without an end runs to the last byte: of ten bytes, offsets 7 to 9 are sent.
    request.setRawHeader("Range", "bytes=7-");
    QNetworkReply *part = http.access().get(request);
    ASSERT_TRUE(waitUntil([&] { return part->isFinished(); }));
    EXPECT_EQ(part->readAll(), "789");
    EXPECT_EQ(part->rawHeader("Content-Range"), "bytes 7-9/10");

    server.web().serveEndless(u"/radio"_s, QByteArray(1000, 'r'));
    QNetworkReply *radio = http.access().get(QNetworkRequest(server.web().address(u"/radio"_s)));
    // The body has no end, so the limit keeps Qt from storing it without bound. More than 10,000
    // bytes from a block of 1,000 shows that the block is repeated.
    radio->setReadBufferSize(100'000);
    EXPECT_TRUE(waitUntil([&] { return radio->bytesAvailable() > 10'000; }));
    EXPECT_FALSE(radio->isFinished());
}

TEST_F(DevServer, HoldsARoomForThoseWhoKnowThePassword)
{
    Attendee stranger(server, clock, 6, u"wrong"_s);
    Attendee ann(server, clock, 7, server.room().accessPassword);
    Attendee bob(server, clock, 8, server.room().accessPassword);
    // Bob sees two users, himself and Ann: the stranger was turned away and never appears among
    // them.
    ASSERT_TRUE(waitUntil([&] { return bob.users.data().size() == 2 && stranger.status.isError(); }));
    EXPECT_EQ(stranger.status.info["application"]["code"], Value(-2));

    ann.connection.call(u"setUsersSOProperty"_s, {7, "typing", true, false});
    // The message names no author. The server adds the name that the sender gave on connecting,
    // and sends the message to the sender as well.
    ann.connection.call(u"sendMessage"_s, {Value::Record{{"text", "hi"}, {"type", 0}}});
    ASSERT_TRUE(waitUntil([&] { return bob.message.isRecord() && ann.message.isRecord(); }));
    EXPECT_EQ(bob.message["authorName"], Value("Ann Lee"));
    EXPECT_EQ(bob.users.data()["7"]["typing"], Value(true));

    // Closing the connection is enough to take Ann out of the users object, which leaves Bob's key
    // alone.
    ann.connection.close();
    EXPECT_TRUE(waitUntil([&] { return bob.users.data().keys() == QStringList{u"8"_s}; }));
}

TEST(Broadcast, KeepsPaceFromItsFirstViewerAndRepeatsOnOneTimeLine)
{
    using namespace std::chrono_literals;
    namespace packets = devserver::packets;

    ManualClock clock;
    devserver::Broadcast broadcast(
        clock, {packets::data(0, u"onMetaData"_s), packets::audio(0, "\xb2"), packets::audio(80, "\xb2")},
        devserver::Broadcast::Repeat::Forever);
    QList<quint32> times;
    QObject::connect(&broadcast, &devserver::Broadcast::sent, &clock,
                     [&](const RtmpMessage &packet) { times.append(packet.timestamp); });
    clock.advance(1s);
    // The second that has passed counts for nothing, as the time line starts with the first
    // viewer. Nothing has been sent yet, so there is nothing to catch up on.
    EXPECT_TRUE(broadcast.tuneIn().isEmpty());
    clock.advance(199ms);
    // The first round sends the metadata and a sound at 0 and a sound at 80. The next begins at
    // 100, without the metadata, and gives 100 and 180; a third would begin at 200, just after the
    // 199 ms that have passed.
    EXPECT_THAT(times, ElementsAre(0, 0, 80, 100, 180));
    // A later viewer is given the metadata that it missed, stamped with the present time and not
    // with 0.
    EXPECT_THAT(broadcast.tuneIn(), ElementsAre(packets::data(199, u"onMetaData"_s)));
}

TEST_F(DevServer, ProgramPrintsItsSettingsOrThatAPortIsTaken)
{
    const QString path = QCoreApplication::applicationDirPath() + u"/ostrelin-devserver"_s;
    QProcess program;
    // The fixture's server holds this port already, so the program must give up at once.
    program.start(path, {u"--web-port"_s, QString::number(server.web().port())});
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardError(),
              "Port " + QByteArray::number(server.web().port()) + " is taken.\n");

    program.start(path, {});
    EXPECT_TRUE(program.waitForReadyRead());
    EXPECT_THAT(program.readAll().toStdString(),
                testing::AllOf(HasSubstr("OSTRELIN_DOMAIN=localhost:"), HasSubstr("\nostrelin:12,345,")));
    // Without a clash the program runs on, so it is ended here and waited for before its QProcess
    // goes.
    program.kill();
    program.waitForFinished();
}
