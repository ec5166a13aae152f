/*
 * Keeps the media connection of one room going through losses, refusals and server moves.
 * doConnect hands the target and the arguments to FastNetConnection, and onStatus sorts the
 * outcome into success, a break or a refusal. A break starts the reconnect timer until the attempt
 * limit is reached; then giveUp asks the service for another origin, which moveToNewVS dials. The
 * reconnect counter links these steps: doConnect raises it, while onConnected and giveUp set it
 * back to zero.
 */
#include "core/connection/ConnectionManager.h"

#include "common/AppContext.h"
#include "common/Tools.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int ATTEMPTS_BEFORE_FIRST_SUCCESS = 3;
constexpr int ATTEMPTS_AFTER_A_LOSS = 4;
constexpr auto PING_INTERVAL = 25s;
/// A loss that mends itself sooner than this never shows.
constexpr auto FIRST_ALERT_DELAY = 2s;
// With four methods, a pass in which nothing answers takes 15 + 15 + 20 + 20 = 70 seconds, plus
// the short pauses between them.
constexpr auto RTMP_WAIT = 15s;
constexpr auto RTMPT_WAIT = 20s;
constexpr int CLIENT_VERSION = 4;
constexpr int REJECTED_ROOM_ENDING = -1;
constexpr int REJECTED_AUTHENTICATION = -2;

// After the application name, room 12 without a record gives "12". With record "a/b" and viewer 7
// it gives "R12/a%2Fb/7".
QString applicationPath(const AppContext &oslObj)
{
    const QString room = Value(oslObj.room().roomID).toText();
    const QString &recordID = oslObj.room().recordID;
    if (recordID.isEmpty()) {
        return "TarvosaVoice3/"_L1 + room;
    }
    // The record comes from the link, and must stay one step of the path.
    const QString record = QString::fromLatin1(QUrl::toPercentEncoding(recordID));
    return u"TarvosaVoice3/R%1/%2/%3"_s.arg(room, record, oslObj.myProfile()["recastViewerNo"].toText());
}

QString nameOf(ConnectionManager::State state)
{
    switch (state) {
    case ConnectionManager::State::Connecting:
        return u"CONNECTING"_s;
    case ConnectionManager::State::Connected:
        return u"CONNECTED"_s;
    case ConnectionManager::State::Ready:
        return u"READY"_s;
    }
    Q_UNREACHABLE();
}

} // namespace

// Opens nothing; the first doConnect does that. The edge is the first entry of a comma-separated
// list, so "a,b" gives "a". The 1 limits FastNetConnection to a single pass, because repeating and
// its waiting time are handled here.
ConnectionManager::ConnectionManager(AppContext &oslObj)
    : m_oslObj(oslObj)
    , m_nc(oslObj.nc(), oslObj.clock(), 1)
    , m_target{oslObj.room().loginInfo["voiceServerIP"].toText(),
               oslObj.room().loginInfo["eIPs"].toText().section(u',', 0, 0), applicationPath(oslObj)}
    , m_attemptLimit(ATTEMPTS_BEFORE_FIRST_SUCCESS)
    , m_reconnectTimer(oslObj.clock(), Constants::RECONNECTION_INTERVAL, Timer::Mode::Once,
                       [this] { doConnect(); })
    , m_pingTimer(oslObj.clock(), PING_INTERVAL, Timer::Mode::Repeating,
                  [this] { m_oslObj.nc().call(u"pingping"_s); })
    , m_showAlertTimer(oslObj.clock(), FIRST_ALERT_DELAY, Timer::Mode::Once,
                       [this] { emit alertRaised(m_alertMessage); })
    , m_moveTimer(oslObj.clock(), [this] { doTempDisconnect(); })
{
    // The path has taken the record; the replay set-up names it again from the room state.
    oslObj.room().recordID.clear();
    connect(&m_nc, &FastNetConnection::status, this, &ConnectionManager::onStatus);
    // The order of adding is the order of dialling, and it holds for every later reconnect.
    addConnectionMethods();
}

ConnectionManager::~ConnectionManager()
{
    disconnectFromRoom();
}

void ConnectionManager::addConnectionMethods()
{
    const MediaPorts ports = m_oslObj.settings().mediaPorts();
    std::array<ConnectionMethod, 4> methods{{{u"rtmp"_s, ports.rtmp, RTMP_WAIT},
                                             {u"rtmp"_s, ports.rtmpFallback, RTMP_WAIT},
                                             {u"rtmpt"_s, ports.rtmpt, RTMPT_WAIT},
                                             {u"rtmpt"_s, ports.rtmptFallback, RTMPT_WAIT}}};
    const double protocol = m_oslObj.room().loginInfo["connectionProtocol"].toNumber();
    if (protocol == 1 || protocol == 2) {
        m_oslObj.addLog(u"Using connectionProtocol %1."_s.arg(protocol));
        // Brings the two rtmpt methods to the front and keeps the rtmp ones as the fallback:
        // rtmpt, rtmptFallback, rtmp, rtmpFallback.
        std::ranges::rotate(methods, methods.begin() + 2);
    }
    for (const ConnectionMethod &method : methods) {
        m_nc.addConnectionMethod(method);
    }
}

void ConnectionManager::doConnect()
{
    // A move to another server can call this while a reconnect is pending. Without the stop, the
    // timer would start a second connect over the running one.
    m_reconnectTimer.stop();
    m_connectionState = State::Connecting;
    ++m_reconnectCounter;
    emit connectingChanged(true);
    m_nc.fConnect(m_target, {m_oslObj.myProfile(), m_oslObj.settings().accessPassword(), m_lostConnection,
                             connectInfo()});
}

Value::Record ConnectionManager::connectInfo() const
{
    const Value::Record &loginInfo = m_oslObj.room().loginInfo;
    // The upper bound of bounded() is exclusive, so the session number lies between 10,000 and
    // 1,010,000, both included.
    Value::Record info{{"appIP", voiceServerIP()},
                       {"SSOSessionID", 10'000 + QRandomGenerator::global()->bounded(1'000'001)},
                       {"backupVS", false}};
    for (const char *field : {"LTInitialMessage", "originPage", "codeTime", "ktcode", "contactMe"}) {
        if (loginInfo.contains(field)) {
            info.set(field, loginInfo[field]);
        }
    }
    info.set("channel", m_oslObj.myPreferences().channel);
    info.set("clientVersion", CLIENT_VERSION);
    info.set("customData", m_oslObj.invocation().companyCustomData);
    // Unlike the fields above, which are passed on unchanged whenever the reply has them, these
    // are left out when empty and are sent as text.
    for (const char *field : {"companyUsername", "eventID", "invitedNo"}) {
        if (!loginInfo[field].toText().isEmpty()) {
            info.set(field, loginInfo[field].toText());
        }
    }
    return info;
}

void ConnectionManager::disconnectFromRoom()
{
    for (Timer *timer : {&m_pingTimer, &m_reconnectTimer, &m_showAlertTimer, &m_moveTimer}) {
        timer->stop();
    }
    m_failureReport.reset();
    // Comes before the close, since the closed status would otherwise reach onStatus and start a
    // reconnect. It also makes the end final: no later status arrives here.
    m_nc.disconnect(this);
    m_nc.close();
}

QString ConnectionManager::voiceServerIP() const
{
    return m_target.edgeIP.isEmpty() ? m_target.originIP : m_target.edgeIP;
}

void ConnectionManager::onStatus(const NetStatus &status)
{
    if (status.code == NetStatus::CONNECT_SUCCESS) {
        onConnected();
    } else if (status.code == NetStatus::CONNECT_CLOSED) {
        onBroken(u"Connection lost..."_s, m_tempDisconnect);
    } else if (status.code == NetStatus::CONNECT_REJECTED) {
        // This branch has to stay ahead of the general error test, because a rejection is a
        // ".Connect." status too and would start another reconnect there.
        const double code = status.info["application"]["code"].toNumber();
        if (code == REJECTED_ROOM_ENDING || code == REJECTED_AUTHENTICATION) {
            emit rejected();
        }
    } else if (status.isError() && status.code.contains(".Connect."_L1)) {
        onBroken(u"Connection Error: %1."_s.arg(status.code), false);
    }
}

void ConnectionManager::onConnected()
{
    m_showAlertTimer.stop();
    m_reconnectTimer.stop();
    m_pingTimer.start();
    // From the first success on, a loss gets four attempts instead of three.
    m_attemptLimit = ATTEMPTS_AFTER_A_LOSS;
    m_connectionState = State::Connected;
    m_reconnectCounter = 0;
    m_lostConnection = false;
    m_tempDisconnect = false;
    m_oslObj.nc().call(u"ImOnline"_s);
    emit connectingChanged(false);
    emit alertCleared();
}

void ConnectionManager::onBroken(const QString &reason, bool isExpected)
{
    m_pingTimer.stop();
    // The new origin is already in the target, so the reconnect after this break goes there and
    // the planned move is not needed.
    m_moveTimer.stop();
    m_lostConnection = m_roomConnected;
    // The counter holds the attempts already made. On first entry, failures at 1 and 2 announce
    // attempts 2 and 3, and the failure at 3 gives up. After a success it starts from 0, so a loss
    // announces attempt 1 out of 4.
    if (m_reconnectCounter >= m_attemptLimit) {
        giveUp();
        return;
    }
    if (!isExpected) {
        showAlert(reason
                  + u" Attempt %1 out of %2 to reconnect in %3 seconds."_s.arg(m_reconnectCounter + 1)
                        .arg(m_attemptLimit)
                        .arg(Constants::RECONNECTION_INTERVAL / 1s));
    }
    m_reconnectTimer.start();
}

void ConnectionManager::showAlert(const QString &text)
{
    m_alertMessage = text;
    // Zero means that an established connection has just broken, so the banner waits and
    // onConnected can still cancel it. Once an attempt has failed, the text shows at once.
    if (m_reconnectCounter == 0) {
        m_showAlertTimer.start();
    } else {
        emit alertRaised(text);
    }
}

void ConnectionManager::moveToNewVS(const QString &address, const QString &newOrigin, int numberOfUsers)
{
    // The address is compared with the edge when there is one, although only the origin changes.
    // Without an edge, a repeated notice naming the old server no longer matches after the first
    // and is ignored.
    if (address != voiceServerIP() || newOrigin.isEmpty()) {
        return;
    }
    m_target.originIP = newOrigin;
    if (m_oslObj.nc().isConnected()) {
        m_moveTimer.start(Tools::getConnectDelay(numberOfUsers));
    } else {
        doConnect();
    }
}

void ConnectionManager::doTempDisconnect()
{
    // Set before the close, so that the closed status that follows counts as expected and raises
    // no alert. The reconnect timer then leads to the new origin.
    m_tempDisconnect = true;
    m_nc.close();
}

void ConnectionManager::giveUp()
{
    const double companyID = m_oslObj.invocation().companyID;
    const bool isReported = m_oslObj.room().playMode != Constants::PLAY_SINGLE && companyID > 0;
    // No further attempt is scheduled on this path, since onBroken returns without starting the
    // timer.
    if (!isReported) {
        return;
    }
    m_reconnectTimer.stop();
    // A server named in the reply gets the full number of attempts again.
    m_reconnectCounter = 0;
    emit alertCleared();
    emit connectingChanged(false);

    const FormFields report{{u"roomID"_s, Value(m_oslObj.room().roomID).toText()},
                            {u"vsip"_s, m_target.originIP},
                            {u"companyID"_s, Value(companyID).toText()},
                            {u"mobile"_s, u"true"_s},
                            {u"state"_s, nameOf(m_connectionState)},
                            {u"isPresenter"_s, Value(m_oslObj.room().iAmPresenter).toText()},
                            {u"pw"_s, m_oslObj.settings().failureReportPassword()}};
    m_failureReport =
        m_oslObj.http().post(QUrl(m_oslObj.serviceURL() + "/support/VSFailManager.php"_L1), report,
                             [this](const auto &reply) { onFailureReportReply(reply); });
}

void ConnectionManager::onFailureReportReply(const std::optional<QByteArray> &reply)
{
    // Only a reply of exactly two parts names a server: "ok, host" gives "host", while one part,
    // three parts or no reply at all count as none.
    const QStringList parts = QString::fromUtf8(reply.value_or("")).split(u',');
    const QString newOrigin = parts.size() == 2 ? parts.last().trimmed() : QString();
    if (newOrigin.isEmpty()) {
        emit alertRaised(u"Connection lost."_s);
    } else {
        // Passing the current address satisfies the check in moveToNewVS, which dials at once when
        // the transport is down.
        moveToNewVS(voiceServerIP(), newOrigin, 0);
    }
}
