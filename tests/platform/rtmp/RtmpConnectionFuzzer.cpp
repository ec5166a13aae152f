// Plays a server to a connection, over a socket or the HTTP tunnel on loopback, with shared objects, a stream
// and calls open on it. ConnectionFuzzInput.h describes what the server says.

#include "devserver/web/HttpListener.h"
#include "platform/rtmp/ChunkWriter.h"
#include "platform/rtmp/ConnectionFuzzInput.h"
#include "platform/rtmp/RemoteSharedObject.h"
#include "platform/rtmp/RtmpConnection.h"
#include "platform/rtmp/RtmpStream.h"
#include "platform/rtmp/RtmpTransport.h"
#include "platform/rtmp/TunnelTransport.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using namespace connectionfuzz;

/// The vectors that seed this fuzzer speak of these objects.
constexpr std::array OBJECT_NAMES{"so00",  "so01",  "so30", "so31",   "list",
                                  "list0", "list3", "m",    "empty0", "empty3"};
/// Bounds one input, whatever its server leaves undone.
constexpr int MAX_TURNS = 4000;
/// The client's clock runs this much further while the loop waits a millisecond for the network: so a poll
/// of the tunnel never waits longer than one turn.
constexpr std::chrono::milliseconds TIME_PER_IDLE_TURN = TunnelTransport::LONGEST_POLL_PAUSE;

/// The handshake of a server that accepts anything, and its yes to the connect.
QByteArray acceptance()
{
    const Value::Record info{
        {"level", "status"}, {"code", QString(NetStatus::CONNECT_SUCCESS)}, {"objectEncoding", 3}};
    const RtmpCommand reply{u"_result"_s, {info}, 1, Value::Record{{"fmsVer", "fuzz"}}};
    ByteWriter chunks;
    ChunkWriter().write(chunks, reply.toMessage());
    return serverHandshake() + chunks.take();
}

/// What the server answers, in order.
struct Script
{
    bool isTunnelled = false;
    QByteArray socketBytes;
    QList<devserver::WebResponse> replies;
};

Script readScript(QByteArrayView input)
{
    ByteReader in(input);
    const quint8 form = in.u8();
    Script script{.isTunnelled = (form & TUNNEL) != 0};
    const QByteArray accepted = (form & ACCEPTED) != 0 ? acceptance() : QByteArray();
    if (!script.isTunnelled) {
        script.socketBytes = accepted + in.bytes(in.remaining()).toByteArray();
        return script;
    }
    if (!accepted.isEmpty()) {
        // The session id, and then the first reply after the hint byte.
        script.replies.append({.body = "fuzz\n"});
        script.replies.append({.body = '\1' + accepted});
    }
    while (!in.atEnd()) {
        const quint8 kind = in.u8() % REPLY_KINDS;
        const QByteArray body = in.bytes(std::min<qsizetype>(in.u16(), in.remaining())).toByteArray();
        using enum devserver::WebResponse::Delivery;
        script.replies.append({.body = body,
                               .status = kind == REFUSAL ? 503 : 200,
                               .delivery = kind == HANG_UP ? HangUp : Whole});
    }
    return script;
}

/// One server for the whole run; each input gets the next connection.
class FuzzedServer
{
public:
    FuzzedServer()
        : m_tunnel(0, [this](const devserver::WebRequest &) {
            return m_script.replies.isEmpty()
                       ? devserver::WebResponse{.delivery = devserver::WebResponse::Delivery::HangUp}
                       : m_script.replies.takeFirst();
        })
    {
        m_socket.listen(QHostAddress::LocalHost);
        QObject::connect(&m_socket, &QTcpServer::newConnection, &m_socket, [this] {
            while (QTcpSocket *peer = m_socket.nextPendingConnection()) {
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->readAll(); });
                QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
                peer->write(std::exchange(m_script.socketBytes, {}));
                peer->disconnectFromHost();
            }
        });
    }

    QString take(Script script)
    {
        const bool isTunnelled = script.isTunnelled;
        m_script = std::move(script);
        return isTunnelled ? u"rtmpt://127.0.0.1:%1/fuzz"_s.arg(m_tunnel.port())
                           : u"rtmp://127.0.0.1:%1/fuzz"_s.arg(m_socket.serverPort());
    }

private:
    Script m_script;
    QTcpServer m_socket;
    devserver::HttpListener m_tunnel;
};

/// Runs the event loop until `isDone`, moving the client's clock on whenever the loop has to wait.
template <typename Condition>
void runUntil(ManualClock &clock, Condition isDone)
{
    QEventLoop loop;
    QTimer wake;
    bool hasWaited = false;
    QObject::connect(&wake, &QTimer::timeout, &wake, [&] { hasWaited = true; });
    wake.start(1ms);
    for (int turn = 0; turn < MAX_TURNS && !isDone(); ++turn) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        // Outside a running loop, the objects that wait to be deleted would wait for ever.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (std::exchange(hasWaited, false)) {
            clock.advance(TIME_PER_IDLE_TURN);
        }
    }
}

bool hasLeavingTransports()
{
    return !QCoreApplication::instance()->findChildren<RtmpTransport *>(Qt::FindDirectChildrenOnly).isEmpty();
}

/// Objects that a message may close, as the room's own do.
void openObjects(RtmpConnection &connection, std::vector<std::unique_ptr<RemoteSharedObject>> &objects)
{
    for (const char *name : OBJECT_NAMES) {
        const auto persistence = objects.size() % 2 == 0 ? RemoteSharedObject::Persistence::Transient
                                                         : RemoteSharedObject::Persistence::Persistent;
        auto &object =
            objects.emplace_back(std::make_unique<RemoteSharedObject>(connection, name, persistence));
        object->setClient(CallTable{
            {"receive", [](const CallArguments &arguments) { arguments[0].toText(); }},
            {"leave", [&objects, index = objects.size() - 1] { objects[index]->close(); }},
        });
        object->connect();
    }
}

void playServer(const QString &address)
{
    ManualClock clock;
    auto connection = std::make_unique<RtmpConnection>(clock);
    bool isOver = false;
    QObject::connect(connection.get(), &RtmpConnection::status, connection.get(),
                     [&](const NetStatus &) { isOver = !connection->isConnected(); });
    // Handlers that end or drop what called them, as the room's own do.
    connection->setClient(CallTable{
        {"onBWCheck", [] { return 0; }},
        {"onBWDone", [] {}},
        {"close", [&] { connection->close(); }},
        {"echo", [](const CallArguments &arguments) { return arguments[0]; }},
    });
    std::vector<std::unique_ptr<RemoteSharedObject>> objects;
    openObjects(*connection, objects);
    RtmpStream stream(*connection);
    QObject::connect(connection.get(), &RtmpConnection::established, &stream, [&] {
        stream.play(u"fuzz"_s);
        connection->request(u"fuzzed"_s, [](const std::optional<Value> &result) {
            if (result) {
                result->toText();
            }
        });
    });

    connection->connectTo(address);
    runUntil(clock, [&] { return isOver; });
    objects.clear();
    connection.reset();
    runUntil(clock, [] { return !hasLeavingTransports(); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzedServer server;
    playServer(server.take(readScript(QByteArrayView(data, static_cast<qsizetype>(size)))));
    return 0;
}
