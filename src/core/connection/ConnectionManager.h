#pragma once

#include "core/connection/FastNetConnection.h"
#include "platform/device/HttpClient.h"

class AppContext;

/// Holds the connection to the media server for one stay in a room: it keeps it alive, connects again
/// after a loss, moves it to another server, and reports to the service when it gives up.
class ConnectionManager : public QObject
{
    Q_OBJECT

public:
    enum class State { Connecting, Connected, Ready };

    /// Takes the servers and the path from the login reply.
    explicit ConnectionManager(AppContext &oslObj);
    ~ConnectionManager() override;

    /// One attempt: a pass over all the methods.
    void doConnect();
    /// Closes the connection for good.
    void disconnectFromRoom();
    /// Moves to a new origin, provided that the address names the server in use.
    void moveToNewVS(const QString &address, const QString &newOrigin, int numberOfUsers);

    /// The server that is dialled: the edge when there is one, else the origin.
    QString voiceServerIP() const;
    void setConnectionState(State state) { m_connectionState = state; }
    /// From now on a broken connection counts as lost, and the server is told so on the next connect.
    void markRoomConnected() { m_roomConnected = true; }

signals:
    void connectingChanged(bool connecting);
    /// A text for the red banner.
    void alertRaised(const QString &text);
    void alertCleared();
    /// The server will not have this client; no attempt follows.
    void rejected();

private:
    void addConnectionMethods();
    Value::Record connectInfo() const;
    void onStatus(const NetStatus &status);
    void onConnected();
    void onBroken(const QString &reason, bool isExpected);
    void showAlert(const QString &text);
    void doTempDisconnect();
    void giveUp();
    void onFailureReportReply(const std::optional<QByteArray> &reply);

    AppContext &m_oslObj;
    FastNetConnection m_nc;
    ConnectionTarget m_target;
    State m_connectionState = State::Connecting;
    int m_reconnectCounter = 0;
    int m_attemptLimit;
    bool m_roomConnected = false;
    bool m_lostConnection = false;
    bool m_tempDisconnect = false;
    QString m_alertMessage;
    Timer m_reconnectTimer;
    Timer m_pingTimer;
    Timer m_showAlertTimer;
    Timer m_moveTimer;
    std::unique_ptr<HttpRequest> m_failureReport;
};
