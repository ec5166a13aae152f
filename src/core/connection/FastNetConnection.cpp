/*
 * Walks through the connection methods on a single transport until one gets through. attempt dials
 * the current method against a timer; an error or a timeout leads to chooseNextAttempt, which
 * either pauses before the next method or hands the last failure to the owner. While m_connecting
 * is set, failures are dealt with here, and otherwise each status is passed on. At least one
 * method must be added before fConnect.
 */
#include "core/connection/FastNetConnection.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto PAUSE_BETWEEN_ATTEMPTS = 100ms;

} // namespace

FastNetConnection::FastNetConnection(RtmpConnection &transport, Clock &clock, int maxAttempts)
    : m_transport(transport)
    , m_maxAttempts(maxAttempts)
    , m_connectTimer(clock, [this] { onTimeOut(); })
    , m_pauseTimer(clock, PAUSE_BETWEEN_ATTEMPTS, Timer::Mode::Once, [this] { attempt(); })
{
    connect(&transport, &RtmpConnection::status, this, &FastNetConnection::onTransportStatus);
}

void FastNetConnection::addConnectionMethod(ConnectionMethod method)
{
    m_connectionMethods.push_back(std::move(method));
}

void FastNetConnection::fConnect(ConnectionTarget target, Value::List arguments)
{
    m_target = std::move(target);
    m_connectionArgs = std::move(arguments);
    for (ConnectionMethod &method : m_connectionMethods) {
        method.notWorking = false;
    }
    m_connectIndex = 0;
    m_connectRound = 1;
    m_pauseTimer.stop();
    attempt();
}

void FastNetConnection::close()
{
    // Cleared first, so that the closed status caused by the transport's close reaches the owner.
    m_connecting = false;
    m_connectTimer.stop();
    m_pauseTimer.stop();
    m_transport.close();
}

void FastNetConnection::attempt()
{
    const ConnectionMethod &method = m_connectionMethods.at(m_connectIndex);
    m_connecting = true;
    // Later rounds are more patient: a method with 15 seconds gets 30 in round 2.
    m_connectTimer.start(m_connectRound * method.waitTime);
    m_transport.connectTo(addressOf(method), m_connectionArgs);
}

void FastNetConnection::onTransportStatus(const NetStatus &reported)
{
    if (!m_connecting || reported.code == NetStatus::CONNECT_SUCCESS) {
        m_connectTimer.stop();
        m_connecting = false;
        emit status(reported);
    } else if (reported.isError() && m_connectTimer.isActive()) {
        // Only a running attempt fails. An error between two attempts is a late one of an attempt
        // already given up, and is dropped.
        m_connectTimer.stop();
        m_connectionMethods.at(m_connectIndex).notWorking = true;
        chooseNextAttempt(reported);
    }
}

void FastNetConnection::onTimeOut()
{
    // m_connecting is still set, so a closed status from this call is not passed on as a loss. A
    // method that timed out is not marked as notWorking and gets another try in the next round, if
    // there is one.
    m_transport.close();
    chooseNextAttempt(NetStatus::error(NetStatus::CONNECT_FAILED));
}

void FastNetConnection::chooseNextAttempt(const NetStatus &lastFailure)
{
    // With two methods and two rounds, if the first failed with an error and the second timed out,
    // the index wraps to 0, skips it and retries the second. If all have failed with errors, the
    // round count ends the loop.
    do {
        if (++m_connectIndex == m_connectionMethods.size()) {
            m_connectIndex = 0;
            ++m_connectRound;
        }
    } while (m_connectRound <= m_maxAttempts && m_connectionMethods.at(m_connectIndex).notWorking);

    if (m_connectRound <= m_maxAttempts) {
        m_pauseTimer.start();
    } else {
        // Cleared before the signal, since a slot may call fConnect at once and set it again.
        m_connecting = false;
        emit status(lastFailure);
    }
}

QString FastNetConnection::addressOf(const ConnectionMethod &method) const
{
    const QString port = QString::number(method.port);
    if (m_target.edgeIP.isEmpty()) {
        return u"%1://%2:%3/%4"_s.arg(method.protocol, m_target.originIP, port, m_target.path);
    }
    return u"%1://%2:%3/?rtmp://%4/%5"_s.arg(method.protocol, m_target.edgeIP, port, m_target.originIP,
                                             m_target.path);
}
