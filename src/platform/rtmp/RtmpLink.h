#pragma once

#include "platform/device/Clock.h"
#include "platform/rtmp/RtmpAddress.h"
#include "platform/rtmp/RtmpProtocol.h"
#include "platform/rtmp/RtmpTransport.h"

/// One attempt to talk to a server: the protocol on a transport. Destroying it hangs up.
///
/// Its signals come from a deferred call, never from inside the transport, so their handlers may destroy it.
class RtmpLink : public QObject
{
    Q_OBJECT

public:
    /// How long a server may fall silent in the middle of a message.
    static constexpr std::chrono::seconds STALL_TIME_OUT{30};

    RtmpLink(Clock &clock, const RtmpAddress &address);

    void send(const RtmpMessage &message);
    /// Holds back every later message, media too, until as many releases: the handling of a message that
    /// takes several turns of the event loop keeps its place among them.
    void hold() { ++m_holds; }
    void release();

signals:
    void received(const RtmpMessage &message);
    /// Comes after every message that had arrived whole.
    void broken();

private:
    void onBytes(const QByteArray &bytes);
    void onBroken();
    void deliverLater();
    void deliver();
    void flush();

    Clock &m_clock;
    RtmpProtocol m_protocol{RtmpProtocol::Role::Client};
    RtmpTransport::Pointer m_transport;
    Timer m_stallTimer;
    bool m_isBroken = false;
    int m_holds = 0;
};
