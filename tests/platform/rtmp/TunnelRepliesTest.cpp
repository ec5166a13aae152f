// A tunnel whose server tells the length of a reply wrongly: far too long, shorter or longer than what comes.

#include "platform/rtmp/TunnelTransport.h"
#include "platform/rtmp/WireFixture.h"
#include "support/HeapPeak.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

/// What the relay says of a reply's length.
enum class Lie { None, Huge, Longer, LongerAndClosed, Overflowing, Negative };

/// The end of an HTTP message's head, and the length that it announces; none until the head is whole.
std::optional<std::pair<qsizetype, qsizetype>> readHead(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0) {
        return std::nullopt;
    }
    const QByteArray head = bytes.left(end).toLower();
    const qsizetype field = head.indexOf("content-length:");
    const qsizetype length =
        field < 0 ? 0 : head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toLongLong();
    return std::pair{end + 4, length};
}

/// Takes each request of the tunnel and passes it to the development server, and its true reply back, except
/// that the length of the replies chosen is told as a lie. A lying reply stays open after its bytes.
class LyingRelay : public QTcpServer
{
public:
    explicit LyingRelay(quint16 target)
        : m_target(target)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = nextPendingConnection()) {
                connect(client, &QTcpSocket::readyRead, client, [this, client] { onRequestBytes(*client); });
            }
        });
    }

    QString address() const { return u"rtmpt://127.0.0.1:%1/test"_s.arg(serverPort()); }

    Lie nextLie = Lie::None;

private:
    void onRequestBytes(QTcpSocket &client)
    {
        QByteArray &pending = m_requests[&client];
        pending += client.readAll();
        const auto head = readHead(pending);
        if (!head || pending.size() < head->first + head->second) {
            return;
        }
        const QByteArray request = pending.left(head->first + head->second);
        pending.remove(0, request.size());
        auto *server = new QTcpSocket(&client);
        auto reply = std::make_shared<QByteArray>();
        connect(server, &QTcpSocket::readyRead, &client, [this, server, reply, &client] {
            *reply += server->readAll();
            const auto replyHead = readHead(*reply);
            if (replyHead && reply->size() >= replyHead->first + replyHead->second) {
                answer(client, reply->mid(replyHead->first, replyHead->second));
                server->deleteLater();
            }
        });
        server->connectToHost(QHostAddress::LocalHost, m_target);
        server->write(request);
    }

    void answer(QTcpSocket &client, const QByteArray &body)
    {
        const Lie lie = std::exchange(nextLie, Lie::None);
        constexpr qsizetype BEYOND_THE_BODY = 7;
        const QByteArray told = lie == Lie::Huge          ? QByteArray::number(qint64{1} << 40)
                                : lie == Lie::Overflowing ? "99999999999999999999999"_ba
                                : lie == Lie::Negative    ? "-5"_ba
                                : lie == Lie::None        ? QByteArray::number(body.size())
                                                          : QByteArray::number(body.size() + BEYOND_THE_BODY);
        client.write("HTTP/1.1 200 OK\r\nContent-Type: application/x-fcs\r\nContent-Length: " + told
                     + "\r\n\r\n" + body);
        if (lie == Lie::LongerAndClosed) {
            client.disconnectFromHost();
        }
    }

    quint16 m_target;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

std::string nameOf(Lie lie)
{
    constexpr std::array NAMES{"Truth", "Huge", "Longer", "LongerAndClosed", "Overflowing", "Negative"};
    return NAMES.at(static_cast<std::size_t>(lie));
}

/// The server's call comes in a reply whose length is a lie.
class TunnelReplies : public WireFixture, public testing::WithParamInterface<Lie>
{
protected:
    TunnelReplies()
    {
        connection->setClient(
            {{"told", [this](const CallArguments &arguments) { told.append(arguments[0].toText()); }}});
        connection->connectTo(relay.address());
        if (!waitUntil([this] { return connection->isConnected(); })) {
            throw std::runtime_error("Cannot connect");
        }
        statuses.clear();
        relay.nextLie = GetParam();
        media.clients().last()->call(u"told"_s, {u"news"_s});
    }

    LyingRelay relay{static_cast<quint16>(QUrl(media.address(u"test"_s, Port::Rtmpt)).port())};
    QStringList told;
};

INSTANTIATE_TEST_SUITE_P(, TunnelReplies,
                         testing::Values(Lie::Huge, Lie::Longer, Lie::Overflowing, Lie::Negative),
                         [](const auto &test) { return nameOf(test.param); });

TEST_P(TunnelReplies, AreReadAsTheyComeAndEndTheTunnelOnlyWhenTheyStall)
{
    const HeapPeak peak;
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_LT(peak.growth(), 1 << 20);
    // Nothing else can be sent until the reply ends, so a reply that stays silent for long is given up.
    clock.advance(TunnelTransport::REPLY_TIME_OUT - 1s);
    processEvents();
    EXPECT_TRUE(connection->isConnected());
    clock.advance(1s);
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_CLOSED);
}

using TunnelReplyCut = TunnelReplies;
INSTANTIATE_TEST_SUITE_P(, TunnelReplyCut, testing::Values(Lie::LongerAndClosed),
                         [](const auto &test) { return nameOf(test.param); });

TEST_P(TunnelReplyCut, ShortOfItsLengthIsReadAndEndsTheTunnel)
{
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_CLOSED);
}

} // namespace
