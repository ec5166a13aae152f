#pragma once

#include "platform/device/Clock.h"
#include "platform/device/OrderedWorker.h"
#include "platform/rtmp/CallTable.h"
#include "platform/rtmp/NetStatus.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/SharedObjectMessage.h"

#include <map>
#include <memory>

class RtmpLink;

/// The client's connection to a media server, over RTMP or RTMPT.
///
/// An attempt ends in exactly one status, a success or an error, unless it is abandoned first: then it ends
/// in none. An established connection ends in CONNECT_CLOSED. The handler of any signal or call may close,
/// reconnect or destroy the connection.
class RtmpConnection : public QObject
{
    Q_OBJECT

public:
    /// The last resort against a server that never answers; owners usually give up sooner.
    static constexpr std::chrono::seconds CONNECT_TIME_OUT{120};

    /// A shared object's message of more bytes than this takes about 7 ms a megabyte to read, too long for a
    /// frame that also draws: it is read on a thread of its own.
    static constexpr qsizetype LARGEST_MESSAGE_READ_IN_TURN = 1024 * 1024;

    /// Gets the first argument of the reply, or nothing when the server answered with an error.
    using ReplyHandler = std::function<void(const std::optional<Value> &result)>;

    /// While it lives, the messages that come after the one being handled wait, media too, so that a message
    /// whose handling takes several turns of the event loop keeps its place among them. It lasts no longer
    /// than the connection that it holds.
    class Hold
    {
    public:
        Hold() = default;
        explicit Hold(RtmpLink *link);
        ~Hold();
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Q_DISABLE_COPY(Hold)

        bool isHolding() const { return !m_link.isNull(); }

    private:
        QPointer<RtmpLink> m_link;
    };

    explicit RtmpConnection(Clock &clock);
    ~RtmpConnection() override;

    /// Abandons, without a status, whatever attempt or connection there was. The outcome comes later, also
    /// when the address is unusable. See RtmpAddress for its forms.
    void connectTo(const QString &address, const Value::List &arguments = {});
    /// Abandons an attempt, or closes a connection and reports that before it returns.
    void close();

    bool isConnected() const { return m_isConnected; }
    /// The address of the latest attempt.
    QString uri() const { return m_uri; }
    Clock &clock() const { return m_clock; }

    /// Calls the server and expects no reply. While not connected the call is lost.
    void call(const QString &name, const Value::List &arguments = {});
    /// What the server may call.
    void setClient(const CallTable &client) { m_client = client; }

    // For shared objects and streams:

    /// Calls the server for a reply. The handler is dropped uncalled when the connection ends.
    void request(const QString &name, ReplyHandler onReply);
    /// While not connected the message is lost.
    void send(const RtmpMessage &message);
    /// What the server has agreed to.
    AmfVersion encoding() const { return m_encoding; }
    /// Holds back the messages after the one being handled; see Hold.
    [[nodiscard]] Hold holdMessages();

signals:
    void status(const NetStatus &status);
    /// Follows the status of a successful connect.
    void established();
    /// An established connection has ended. Comes before its status.
    void lost();

    void sharedObjectMessageReceived(const SharedObjectMessage &message);
    void streamMessageReceived(const RtmpMessage &message);

private:
    bool hangUp();
    void end(const NetStatus &failure = NetStatus::error(NetStatus::CONNECT_FAILED));
    void onMessage(const RtmpMessage &message);
    void readApart(const RtmpMessage &message);
    void onReply(const RtmpCommand &reply);
    void onStatus(const NetStatus &news);
    void onCall(const RtmpCommand &command);
    void establish(const NetStatus &success);

    Clock &m_clock;
    std::unique_ptr<RtmpLink> m_link;
    Timer m_connectTimer;
    QString m_uri;
    CallTable m_client;
    std::map<double, ReplyHandler> m_replyHandlers;
    double m_lastTransactionId = 0;
    AmfVersion m_encoding = AmfVersion::Amf0;
    bool m_isConnected = false;
    OrderedWorker m_reader{QStringLiteral("Shared objects' reader")};
    /// The large message being read apart, and what it holds back.
    std::optional<OrderedWorker::Ticket> m_reading;
    Hold m_readingHold;
};
