/*
 * Drives one connection at a time over an RtmpLink, from the "connect" command to its end.
 * onMessage() sorts what the link delivers into shared object, stream and command traffic, and the
 * commands into replies, statuses and calls from the server. close(), failures and new attempts
 * all pass through hangUp(), which resets the state before it emits lost(); end() then adds the
 * status. Handlers may destroy or reconnect this object during an emit, so code that goes on
 * afterwards checks a QPointer first.
 */
#include "platform/rtmp/RtmpConnection.h"

#include "platform/rtmp/RtmpLink.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr double CONNECT_TRANSACTION_ID = 1;

Value::Record connectProperties(const RtmpAddress &address, const QString &uri)
{
    // The bit sets that servers expect of a client that plays every codec and can seek by itself.
    return {
        {"app", address.application},
        {"flashVer", "Ostrelin"},
        {"tcUrl", uri},
        {"fpad", false},
        {"capabilities", 239},
        {"audioCodecs", 3575},
        {"videoCodecs", 252},
        {"videoFunction", 1},
        {"objectEncoding", static_cast<int>(AmfVersion::Amf3)},
    };
}

} // namespace

RtmpConnection::Hold::Hold(RtmpLink *link)
    : m_link(link)
{
    if (link) {
        link->hold();
    }
}

RtmpConnection::Hold::~Hold()
{
    if (m_link) {
        m_link->release();
    }
}

RtmpConnection::Hold::Hold(Hold &&other) noexcept
    : m_link(std::exchange(other.m_link, nullptr))
{
}

RtmpConnection::Hold &RtmpConnection::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        // The old link is released at the end of this block, when m_link already has its new
        // value. Swapping one hold for another on the same link takes its count from 2 to 1, so
        // nothing is delivered in between.
        Hold released(std::move(*this));
        m_link = std::exchange(other.m_link, nullptr);
    }
    return *this;
}

RtmpConnection::RtmpConnection(Clock &clock)
    : m_clock(clock)
    , m_connectTimer(clock, [this] { end(); })
{
}

RtmpConnection::~RtmpConnection() = default;

void RtmpConnection::connectTo(const QString &address, const Value::List &arguments)
{
    // False means that a handler of lost() destroyed this object or began its own attempt, which
    // must not be overwritten.
    if (!hangUp()) {
        return;
    }
    m_uri = address;
    const auto parsed = RtmpAddress::parse(address);
    if (!parsed) {
        // An unusable address fails through the timer's end(), like a time-out, so the caller gets
        // the status after this call has returned.
        m_connectTimer.start(0ms);
        return;
    }
    m_link = std::make_unique<RtmpLink>(m_clock, *parsed);
    connect(m_link.get(), &RtmpLink::received, this, &RtmpConnection::onMessage);
    connect(m_link.get(), &RtmpLink::broken, this, [this] { end(); });
    m_connectTimer.start(CONNECT_TIME_OUT);

    // All in AMF0: the encoding is only being proposed here.
    m_lastTransactionId = CONNECT_TRANSACTION_ID;
    const RtmpCommand command{u"connect"_s, arguments, CONNECT_TRANSACTION_ID,
                              connectProperties(*parsed, address)};
    m_link->send(command.toMessage());
}

void RtmpConnection::close()
{
    // Only an established connection reports its end. For a mere attempt hangUp() emits nothing.
    if (m_isConnected) {
        end();
    } else {
        hangUp();
    }
}

void RtmpConnection::call(const QString &name, const Value::List &arguments)
{
    send(RtmpCommand{name, arguments}.toMessage(0, m_encoding));
}

void RtmpConnection::request(const QString &name, ReplyHandler onReply)
{
    if (m_isConnected) {
        // "connect" took id 1, so the first request gets 2. No request gets 0, which would ask for
        // no reply.
        m_replyHandlers.emplace(++m_lastTransactionId, std::move(onReply));
        send(RtmpCommand{name, {}, m_lastTransactionId}.toMessage());
    }
}

void RtmpConnection::send(const RtmpMessage &message)
{
    if (m_isConnected) {
        m_link->send(message);
    }
}

RtmpConnection::Hold RtmpConnection::holdMessages()
{
    return Hold(m_link.get());
}

/// Returns false when a handler of lost() has taken over, by destroying or reconnecting this connection.
bool RtmpConnection::hangUp()
{
    m_connectTimer.stop();
    m_reading.reset();
    m_readingHold = {};
    m_link.reset();
    m_replyHandlers.clear();
    const QPointer alive(this);
    // By now the link and the reply handlers are gone, so a handler of lost() may call connectTo()
    // at once. The exchange keeps a nested hangUp() from emitting a second time.
    if (std::exchange(m_isConnected, false)) {
        emit lost();
    }
    // The timer was stopped above, so if it runs again a handler has called connectTo(). The test
    // of alive must come first, since the timer is a member.
    return alive && !m_connectTimer.isActive();
}

/// Ends the connection, or the attempt with the given failure.
void RtmpConnection::end(const NetStatus &failure)
{
    // Chosen before hangUp() clears m_isConnected. Once established, the connection ends in
    // CONNECT_CLOSED whatever failure was passed.
    const NetStatus outcome = m_isConnected ? NetStatus::notice(NetStatus::CONNECT_CLOSED) : failure;
    if (hangUp()) {
        emit status(outcome);
    }
}

void RtmpConnection::onMessage(const RtmpMessage &message)
{
    if (message.isSharedObject() && message.payload.size() > LARGEST_MESSAGE_READ_IN_TURN) {
        readApart(message);
        return;
    }
    if (message.isSharedObject()) {
        if (const auto decoded = SharedObjectMessage::decode(message)) {
            emit sharedObjectMessageReceived(*decoded);
        }
        return;
    }
    // Commands on a stream leave here undecoded too, so the "onStatus" of a play reaches
    // RtmpStream and not onStatus() below.
    if (message.streamId != 0) {
        emit streamMessageReceived(message);
        return;
    }
    const auto command = RtmpCommand::decode(message);
    // Also the way out for events that RtmpProtocol passes on, such as StreamBegin, which are
    // neither command nor data.
    if (!command) {
        return;
    }
    if (command->name == "_result"_L1 || command->name == "_error"_L1) {
        onReply(*command);
    } else if (command->name == "onStatus"_L1) {
        onStatus(NetStatus::fromInfo(command->arguments.value(0)));
    } else {
        onCall(*command);
    }
}

/// Read on the worker, the message is handed over in a later turn of its own, as the link hands over every
/// other, since its handlers may destroy the connection; and not at all once the link is gone.
void RtmpConnection::readApart(const RtmpMessage &message)
{
    // Taken while the link is still delivering this message, so its loop stops before the next
    // one.
    m_readingHold = holdMessages();
    m_reading = m_reader.run([message] { return SharedObjectMessage::decode(message); },
                             [this](const std::optional<SharedObjectMessage> &decoded) {
                                 m_clock.callLater(m_link.get(), [this, decoded] {
                                     // A local keeps the hold until the handlers have run, and
                                     // releases it even if they destroy this connection. It is
                                     // released as well when decoding gave nothing.
                                     const Hold held = std::exchange(m_readingHold, {});
                                     m_reading.reset();
                                     if (decoded) {
                                         emit sharedObjectMessageReceived(*decoded);
                                     }
                                 });
                             });
}

void RtmpConnection::onReply(const RtmpCommand &reply)
{
    const bool isResult = reply.name == "_result"_L1;
    const Value value = reply.arguments.value(0);
    // After success a second reply with id 1 falls through to the handlers, where it matches none,
    // as their ids start at 2.
    if (!m_isConnected && reply.transactionId == CONNECT_TRANSACTION_ID) {
        const NetStatus answer = NetStatus::fromInfo(value);
        if (isResult && answer.code == NetStatus::CONNECT_SUCCESS) {
            establish(answer);
        } else if (answer.isError() && answer.code != NetStatus::CONNECT_SUCCESS) {
            end(answer);
        } else {
            // Neither a success nor a usable error, such as an "_error" that carries the success
            // code: the attempt ends in CONNECT_FAILED.
            end();
        }
    } else if (const auto waiting = m_replyHandlers.extract(reply.transactionId)) {
        // The entry has already left the table, so the handler may end the connection, which
        // clears the table, without destroying itself while it runs. A repeated reply finds
        // nothing.
        waiting.mapped()(isResult ? std::optional(value) : std::nullopt);
    }
}

void RtmpConnection::onStatus(const NetStatus &news)
{
    if (news.code == NetStatus::CONNECT_SUCCESS) {
        return; // Only the reply to "connect" can say that.
    }
    // During an attempt this gives CONNECT_FAILED, the default of end(), since nothing was
    // established that could close.
    if (news.code == NetStatus::CONNECT_CLOSED) {
        end();
    } else if (m_isConnected) {
        emit status(news);
    } else if (news.isError()) {
        end(news);
    }
}

void RtmpConnection::onCall(const RtmpCommand &command)
{
    const bool isKnown = m_client.contains(command.name);
    // The called method may close or reconnect. The pointer then turns null, and the result is not
    // sent to a different server.
    const QPointer link(m_link.get());
    const std::optional<Value> result = m_client.invoke(command.name, command.arguments);
    if (!link || command.transactionId == 0) {
        return;
    }
    if (result) {
        link->send(RtmpCommand{u"_result"_s, {*result}, command.transactionId}.toMessage());
    } else if (!isKnown) {
        const Value failure = NetStatus::error(u"NetConnection.Call.Failed"_s).info;
        link->send(RtmpCommand{u"_error"_s, {failure}, command.transactionId}.toMessage());
    }
}

void RtmpConnection::establish(const NetStatus &success)
{
    // Left running, it would end the connection after CONNECT_TIME_OUT.
    m_connectTimer.stop();
    m_isConnected = true;
    const bool isAmf3 = success.info["objectEncoding"].toInt32() == static_cast<int>(AmfVersion::Amf3);
    m_encoding = isAmf3 ? AmfVersion::Amf3 : AmfVersion::Amf0;

    const QPointer link(m_link.get());
    emit status(success);
    // A handler of the status may have hung up already; established() would then announce a dead
    // link.
    if (link) {
        emit established();
    }
}
