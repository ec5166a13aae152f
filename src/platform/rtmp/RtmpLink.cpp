/*
 * Couples the protocol to a transport. Incoming bytes go into the protocol at once, but whole
 * messages come out in deliver(), in a later turn, and flush() writes whatever the protocol owes
 * the peer. A break or a stall sets a flag and takes the same deferred path, so the messages that
 * arrived before it are delivered first.
 */
#include "platform/rtmp/RtmpLink.h"

#include "platform/rtmp/SocketTransport.h"
#include "platform/rtmp/TunnelTransport.h"

namespace {

RtmpTransport::Pointer dialTransport(Clock &clock, const RtmpAddress &address)
{
    if (address.isTunnelled) {
        return RtmpTransport::Pointer(new TunnelTransport(clock, address));
    }
    return RtmpTransport::Pointer(new SocketTransport(address));
}

} // namespace

RtmpLink::RtmpLink(Clock &clock, const RtmpAddress &address)
    : m_clock(clock)
    , m_transport(dialTransport(clock, address))
    , m_stallTimer(clock, STALL_TIME_OUT, Timer::Mode::Once, [this] { onBroken(); })
{
    connect(m_transport.get(), &RtmpTransport::received, this, &RtmpLink::onBytes);
    connect(m_transport.get(), &RtmpTransport::broken, this, &RtmpLink::onBroken);
    // The client's protocol wrote its greeting when it was constructed; this sends it.
    flush();
}

void RtmpLink::send(const RtmpMessage &message)
{
    m_protocol.send(message);
    flush();
}

void RtmpLink::release()
{
    // Holds add up: after two, the first release leaves 1 and delivers nothing.
    if (--m_holds == 0) {
        deliverLater();
    }
}

void RtmpLink::onBytes(const QByteArray &bytes)
{
    m_protocol.receive(bytes);
    flush();
    deliverLater();
}

void RtmpLink::onBroken()
{
    m_isBroken = true;
    deliverLater();
}

void RtmpLink::deliverLater()
{
    m_clock.callLater(this, [this] { deliver(); });
}

void RtmpLink::deliver()
{
    const QPointer alive(this);
    while (m_holds == 0) {
        const auto message = m_protocol.next();
        if (!message) {
            break;
        }
        try {
            emit received(*message);
        } catch (...) {
            // A handler that throws must not hold up the messages behind its own.
            if (alive) {
                deliverLater();
            }
            throw;
        }
        // The handler destroyed this link, so no member may be touched any more.
        if (!alive) {
            return;
        }
    }
    if (m_holds > 0) {
        return; // The last release delivers the rest, and tells of a break after it.
    }
    // The protocol queues its pong and acknowledgement when next() runs out of messages, so they
    // are ready just now.
    flush();
    if (m_isBroken || m_protocol.hasFailed()) {
        emit broken();
    } else if (m_protocol.isMidMessage()) {
        m_stallTimer.start();
    } else {
        m_stallTimer.stop();
    }
}

void RtmpLink::flush()
{
    if (const QByteArray output = m_protocol.takeOutput(); !output.isEmpty()) {
        m_transport->write(output);
    }
}
