// A tunnel whose server tells the length of a reply wrongly: far too long, longer than what comes (and the
// reply left open or cut there), or shorter.

#include "platform/rtmp/RtmpLink.h"
#include "platform/rtmp/TunnelTransport.h"
#include "platform/rtmp/WireFixture.h"
#include "support/HeapPeak.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

/// What the relay says of a reply's length.
enum class Lie { None, Huge, Longer, LongerAndClosed, Overflowing, Negative, Shorter };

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
    /// How many replies have gone since the last lie; none before one.
    int repliesAfterLie = -1;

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
        repliesAfterLie = lie != Lie::None ? 0 : repliesAfterLie + (repliesAfterLie >= 0 ? 1 : 0);
        constexpr qsizetype BEYOND_THE_BODY = 7;
        const QByteArray told = lie == Lie::Huge          ? QByteArray::number(qint64{1} << 40)
                                : lie == Lie::Overflowing ? "99999999999999999999999"_ba
                                : lie == Lie::Negative    ? "-5"_ba
                                : lie == Lie::None        ? QByteArray::number(body.size())
                                : lie == Lie::Shorter     ? QByteArray::number(body.size() - BEYOND_THE_BODY)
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
    constexpr std::array NAMES{"Truth",       "Huge",     "Longer", "LongerAndClosed",
                               "Overflowing", "Negative", "Shorter"};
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

/// A reply that carries more than it says loses its tail, and the chunks that follow are read out of step.
using TunnelReplyShort = TunnelReplies;
INSTANTIATE_TEST_SUITE_P(, TunnelReplyShort, testing::Values(Lie::Shorter),
                         [](const auto &test) { return nameOf(test.param); });

TEST_P(TunnelReplyShort, EndsTheTunnelByTheStallWhenNothingFollows)
{
    // The reply after the lie comes once the client has read the cut one.
    ASSERT_TRUE(waitUntil([&] { return relay.repliesAfterLie > 0; }));
    processEvents();
    clock.advance(RtmpLink::STALL_TIME_OUT);
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_CLOSED);
    EXPECT_THAT(told, testing::IsEmpty());
}

TEST_P(TunnelReplyShort, EndsTheTunnelAtOnceWhenMoreFollows)
{
    ASSERT_TRUE(waitUntil([&] { return relay.repliesAfterLie >= 0; }));
    // A busy server keeps a reader out of step from stalling: it must see the damage.
    media.clients().last()->call(u"told"_s, {u"more"_s});
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_CLOSED);
}

} // namespace
