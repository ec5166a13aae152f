/*
 * Runs a client connection against a media server in the same process and compares the statuses
 * the client reports with what the server saw. The parameterised tests run twice, over the socket
 * port and over the tunnel port. Connection, servers, clock and the statuses not yet taken are
 * shared through the fixture, so the order of steps matters: prepare the server, connect, take the
 * statuses in the order they came, and wait before reading the server's records. Time-outs pass by
 * advancing the fixture's clock, not by sleeping.
 */
#include "platform/rtmp/RtmpLink.h"
#include "platform/rtmp/Vectors.h"
#include "platform/rtmp/WireFixture.h"

#include <QNetworkProxy>
#include <QScopeGuard>
#include <QTcpSocket>

using testing::ElementsAre;

namespace {

using Behaviour = devserver::MediaServer::Behaviour;

class RtmpConnectionOver : public WireFixture,
                           public testing::WithParamInterface<devserver::MediaServer::Port>
{
protected:
    QString address(const QString &application = u"test"_s) const
    {
        return media.address(application, GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(, RtmpConnectionOver,
                         testing::Values(devserver::MediaServer::Port::Rtmp,
                                         devserver::MediaServer::Port::Rtmpt),
                         [](const auto &test) { return test.index == 0 ? "Socket" : "Tunnel"; });

using RtmpConnectionTest = WireFixture;

/// Takes one request as a proxy would, and from then on passes bytes to a port of this machine.
class RelayProxy : public QTcpServer
{
public:
    explicit RelayProxy(quint16 target)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this,
                [this, target] { relay(nextPendingConnection(), target); });
    }

    QByteArray firstLine;

private:
    void relay(QTcpSocket *client, quint16 target)
    {
        auto *server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, target);
        connect(server, &QTcpSocket::readyRead, client, [=] { client->write(server->readAll()); });
        connect(client, &QTcpSocket::readyRead, server, [=, this] {
            const QByteArray bytes = client->readAll();
            firstLine = firstLine.isEmpty() ? bytes.left(bytes.indexOf('\r')) : firstLine;
            // A CONNECT is answered here and not passed on, so the server sees the bytes after it
            // as if it had been dialled directly. A POST goes on unchanged, absolute address
            // included.
            bytes.startsWith("CONNECT ") ? client->write("HTTP/1.1 200 OK\r\n\r\n") : server->write(bytes);
        });
    }
};

} // namespace

TEST(RtmpAddress, TakesThePlainAndTheEdgeForm)
{
    EXPECT_EQ(RtmpAddress::parse(u"rtmp://origin/App/7"_s),
              (RtmpAddress{false, u"origin"_s, 1935, u"App/7"_s}));
    EXPECT_EQ(RtmpAddress::parse(u"rtmpt://[::1]/a"_s), (RtmpAddress{true, u"::1"_s, 80, u"a"_s}));
    EXPECT_EQ(RtmpAddress::parse(u"rtmpt://e:443/?rtmp://o/p q"_s),
              (RtmpAddress{true, u"e"_s, 443, u"?rtmp://o/p q"_s}));
    for (const QString &bad : {u""_s, u"http://o/p"_s, u"rtmp://:1935/p"_s, u"rtmp://o:99999/p"_s}) {
        EXPECT_FALSE(RtmpAddress::parse(bad)) << bad.toStdString();
    }
}

TEST_P(RtmpConnectionOver, ConnectsThroughAnEdgeAndCallsBothWays)
{
    const Value::List arguments{Value::Record{{"name", "Ann"}}, "secret", false};
    const Value::List large{QByteArray(3'000'000, 'x'), Value::List{1, "two"}};
    // The name still leads to loopback but differs from the number it replaces, so the comparison
    // below shows that the client sends the address as it was given.
    const QString edge = address(u"?rtmp://origin/App/7"_s).replace(u"127.0.0.1"_s, u"edge.localhost"_s);
    std::optional<CallArguments> echoed;
    connection->setClient({{"echoed", [&](const CallArguments &given) { echoed = given; }}});
    media.onCall(u"echo"_s, [](devserver::Peer &client, const CallArguments &given) {
        client.call(u"echoed"_s, given.values());
    });

    connection->connectTo(edge, arguments);
    // Nothing is connected yet, so this call is dropped, not queued: the list of names at the end
    // starts with echo.
    connection->call(u"tooEarly"_s);
    ASSERT_EQ(takeStatus().code, NetStatus::CONNECT_SUCCESS);
    EXPECT_EQ(media.connects().last().address, edge);
    EXPECT_EQ(media.connects().last().arguments.values(), arguments);
    EXPECT_EQ(media.clients().last()->application(), u"?rtmp://origin/App/7"_s);

    connection->call(u"echo"_s, large);
    ASSERT_TRUE(waitUntil([&] { return echoed.has_value(); }));
    EXPECT_TRUE(echoed->values() == large);
    EXPECT_TRUE((*echoed)[2].isUndefined());

    // Closing straight after a call must not lose it: lastWord still has to reach the server,
    // which is checked once the client has left the server's list.
    connection->call(u"lastWord"_s);
    connection->close();
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_CLOSED);
    ASSERT_TRUE(waitUntil([&] { return media.clients().isEmpty(); }));
    EXPECT_THAT(media.callNames(), ElementsAre(u"echo"_s, u"lastWord"_s));
}

TEST_P(RtmpConnectionOver, EndsEachAttemptInOneStatus)
{
    media.rejectWith(-2);
    connection->connectTo(address());
    const NetStatus rejection = takeStatus();
    EXPECT_EQ(rejection.code, NetStatus::CONNECT_REJECTED);
    EXPECT_TRUE(rejection.isError());
    EXPECT_EQ(rejection.info["application"]["code"], Value(-2));
    media.rejectWith({});

    media.setBehaviour(Behaviour::Refuse);
    // Bound but never listening, the port refuses, and no other server can take it meanwhile.
    QTcpSocket refusing;
    ASSERT_TRUE(refusing.bind(QHostAddress::LocalHost));
    const QString deadPort = u"%1://127.0.0.1:%2/test"_s.arg(
        GetParam() == devserver::MediaServer::Port::Rtmp ? u"rtmp"_s : u"rtmpt"_s,
        QString::number(refusing.localPort()));
    // These fail at different points: the server turns the client away, nothing listens, and the
    // address does not parse. Even the last one reports from the event loop, so statuses is still
    // empty when connectTo returns and no handler runs inside the caller's call.
    for (const QString &failing : {address(), deadPort, u"nonsense"_s}) {
        connection->connectTo(failing);
        EXPECT_TRUE(statuses.isEmpty());
        EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_FAILED) << failing.toStdString();
    }

    media.setBehaviour(Behaviour::Stall);
    connection->connectTo(address());
    // The server has counted three attempts by now: the rejected one, the refused one and this
    // one. The dead port and the nonsense did not reach it. Waiting first makes sure that the
    // clock moves while the server is holding the attempt.
    ASSERT_TRUE(waitUntil([&] { return media.attempts().size() == 3; }));
    clock.advance(RtmpConnection::CONNECT_TIME_OUT);
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_FAILED);

    media.setBehaviour(Behaviour::Serve);
    connection->connectTo(address());
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_SUCCESS);
    settle();
}

TEST_P(RtmpConnectionOver, SaysNothingOfAnAbandonedAttempt)
{
    // The rejection is already on its way when the client gives up.
    media.setGatekeeper([&](const devserver::Peer &peer) -> std::optional<int> {
        // This runs while the server is deciding about the first attempt, so the -1 goes out to a
        // client that has already moved on to the second, which the nullopt below lets in.
        if (peer.application() == u"first") {
            connection->close();
            connection->connectTo(address(u"second"_s));
            return -1;
        }
        return std::nullopt;
    });
    connection->connectTo(address(u"first"_s));
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_SUCCESS);
    settle();
    EXPECT_EQ(connection->uri(), address(u"second"_s));
}

TEST_P(RtmpConnectionOver, HandlesWhatArrivedWholeAndThenReportsTheClosure)
{
    // A full header on chunk stream 3 announces a command (type 0x14) of 0x40 = 64 bytes, but two
    // follow, so the client is left waiting for 62.
    const QByteArray halfAMessage = QByteArray::fromHex("03 000000 000040 14 00000000 0200");
    const std::function<void(devserver::Peer &)> endings[] = {
        [](devserver::Peer &client) { client.close(); },
        [&](devserver::Peer &client) {
            client.sendBytes(halfAMessage);
            client.close();
        },
        [](devserver::Peer &client) { client.send(rtmp::controlMessage(RtmpMessage::Type::ChunkSize, 0)); },
        [&](devserver::Peer &client) {
            client.sendBytes(halfAMessage);
            // Time moves in tenths of the limit with the event loop running in between, so the
            // client can read the half message before the silence is long enough to count as a
            // stall.
            EXPECT_TRUE(waitUntil([&] {
                clock.advance(RtmpLink::STALL_TIME_OUT / 10);
                return !connection->isConnected();
            }));
        },
    };
    for (const auto &ending : endings) {
        devserver::Peer &client = establish(GetParam());
        client.sendStatus(NetStatus::notice(u"lastWord"_s));
        ending(client);
        EXPECT_EQ(takeStatus().code, u"lastWord"_s);
        EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_CLOSED);
        EXPECT_FALSE(connection->isConnected());
    }
}

TEST_P(RtmpConnectionOver, MayBeDestroyedByAHandler)
{
    int calls = 0;
    // The handler deletes the connection that is calling it and then still reads its captures, so
    // the closure has to stay alive until it returns, whatever becomes of the connection.
    connection->setClient({{"bye", [&] {
                                connection.reset();
                                return ++calls;
                            }}});
    devserver::Peer &client = establish(GetParam());
    // The id 2 asks for an answer, but no connection is left to send it when the handler returns.
    // The second bye must not run the handler again, hence the count of 1.
    client.send(RtmpCommand{u"bye"_s, {}, 2}.toMessage());
    client.call(u"bye"_s);
    ASSERT_TRUE(waitUntil([&] { return media.clients().isEmpty(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_P(RtmpConnectionOver, GoesThroughTheProxyWhereItMust)
{
    RelayProxy proxy(media.number(GetParam()));
    QNetworkProxy::setApplicationProxy({QNetworkProxy::HttpProxy, u"127.0.0.1"_s, proxy.serverPort()});
    const auto restore = qScopeGuard([] { QNetworkProxyFactory::setUseSystemConfiguration(true); });

    // TCP cannot dial a multicast address, so the direct attempt fails without leaving the machine.
    connection->connectTo(address().replace(u"127.0.0.1"_s, u"224.0.0.1"_s));
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_SUCCESS);
    EXPECT_TRUE(proxy.firstLine.startsWith(GetParam() == Port::Rtmp ? "CONNECT 224.0.0.1:"
                                                                    : "POST http://224.0.0.1:"))
        << proxy.firstLine.data();
}

TEST_F(RtmpConnectionTest, AnswersOnlyWhereAnAnswerIsDueAndOutlivesBadMessages)
{
    QStringList told;
    connection->setClient({
        {"onBWCheck", [] { return 0; }},
        {"note", [&](const CallArguments &arguments) { told.append(arguments[0]["text"].toText()); }},
        {"told", [&](const CallArguments &arguments) { told.append(arguments[0].toText()); }},
        {"throws", [] { throw std::runtime_error("in a handler"); }},
    });
    devserver::Peer &client = establish();
    QList<RtmpMessage> answers;
    QObject::connect(&client, &devserver::Peer::received, &clock,
                     [&](const RtmpMessage &message) { answers.append(message); });

    // An AMF0 string of four bytes, "note", and then a reference marker with one of its two index
    // bytes. The command breaks off there, so the handler must not run.
    client.send({RtmpMessage::Type::Command, 0, 0, QByteArray::fromHex("0200046e6f7465 0700")});
    client.send({RtmpMessage::Type::SharedObjectAmf3, 0, 0, {}});
    client.send({static_cast<RtmpMessage::Type>(99), 0, 0, "?"});
    client.call(u"throws"_s);
    // QObject has a slot of this name, but the table has no such entry. If a call could reach more
    // than the table, the server could delete the connection.
    client.call(u"deleteLater"_s);
    for (const char *name : {"result for id 0", "call failed", "connect result, objects", "onBWCheck",
                             "call, AMF3 in type 20", "call sent as data"}) {
        client.send(WireVector::named(name).toMessage());
    }
    client.send(RtmpCommand{u"unheardOf"_s, {}, 9}.toMessage());
    settle();

    EXPECT_THAT(told, ElementsAre(u"hi"_s, u"hi"_s));
    EXPECT_THAT(media.callNames(), ElementsAre(u"_result"_s, u"_error"_s, u"settled"_s, u"settled"_s));
    EXPECT_EQ(answers.value(0), WireVector::named("onBWCheck answer").toMessage());
}

TEST_F(RtmpConnectionTest, RefusesATunnelIdThatIsNoPlainToken)
{
    for (const char *id : {"../../admin\n", "a%2F..%2Fb", "..", "a+b", "a;b=c", "a:b", "a b"}) {
        server.web().serve(u"/open/1"_s, id);
        const qsizetype before = server.web().requests().size();
        connection->connectTo(u"rtmpt://127.0.0.1:%1/test"_s.arg(server.web().port()));
        EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_FAILED) << id;
        // The one new request is the open itself. Later requests carry the id in their path, as in
        // /send/s1/, so a bad id has to be refused before a second address is built.
        EXPECT_EQ(server.web().requests().size(), before + 1) << id;
    }
}

TEST_F(RtmpConnectionTest, GivesUpOnATunnelReplyThatNeverEnds)
{
    // A reply with no length that goes on for ever: a handshake, and then messages that ask for nothing.
    server.web().serve(u"/open/1"_s, "s1\n");
    server.web().serveEndless(u"/send/s1/*"_s, QByteArray(1 << 16, '\x03'));
    connection->connectTo(u"rtmpt://127.0.0.1:%1/test"_s.arg(server.web().port()));
    // The two requests are the open and the first send. From then on the reply keeps coming, and
    // the time-out has to end the attempt although bytes still arrive.
    ASSERT_TRUE(waitUntil([&] { return server.web().requests().size() == 2; }));
    clock.advance(RtmpConnection::CONNECT_TIME_OUT);
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_FAILED);
}
