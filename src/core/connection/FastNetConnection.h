#pragma once

#include "platform/device/Clock.h"
#include "platform/rtmp/RtmpConnection.h"

#include <vector>

/// One way to reach the media server.
struct ConnectionMethod
{
    QString protocol;
    quint16 port = 0;
    /// How long an attempt may take in the first pass.
    std::chrono::seconds waitTime{15};
    /// An attempt with it has ended in an error during the current connect.
    bool notWorking = false;
};

/// Where a connect leads.
struct ConnectionTarget
{
    QString originIP;
    /// Empty when the origin is dialled directly.
    QString edgeIP;
    QString path;
};

/// Tries a list of methods on a connection, one after another, until one connects. Its owner sees only
/// the success or one final failure, and then every status of the established connection.
class FastNetConnection : public QObject
{
    Q_OBJECT

public:
    FastNetConnection(RtmpConnection &transport, Clock &clock, int maxAttempts);

    void addConnectionMethod(ConnectionMethod method);
    void fConnect(ConnectionTarget target, Value::List arguments);
    /// Ends a connect in progress as well as an established connection.
    void close();

signals:
    void status(const NetStatus &status);

private:
    void attempt();
    void onTransportStatus(const NetStatus &reported);
    void onTimeOut();
    void chooseNextAttempt(const NetStatus &lastFailure);
    QString addressOf(const ConnectionMethod &method) const;

    RtmpConnection &m_transport;
    const int m_maxAttempts;
    std::vector<ConnectionMethod> m_connectionMethods;
    ConnectionTarget m_target;
    Value::List m_connectionArgs;
    std::size_t m_connectIndex = 0;
    int m_connectRound = 1;
    bool m_connecting = false;
    Timer m_connectTimer;
    Timer m_pauseTimer;
};
