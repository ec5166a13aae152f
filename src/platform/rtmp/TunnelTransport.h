#pragma once

#include "platform/device/Clock.h"
#include "platform/device/NetworkAccess.h"
#include "platform/rtmp/RtmpAddress.h"
#include "platform/rtmp/RtmpTransport.h"

#include <QUrl>

/// RTMPT: the bytes travel in HTTP requests and their replies, one request at a time, through the system's
/// proxy if there is one. The server can only answer, so the client polls: at once after it has received
/// something, and ever more slowly while nothing comes.
class TunnelTransport : public RtmpTransport
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds SHORTEST_POLL_PAUSE{10};
    /// Well below the buffer of a live voice, so that the first word after a silence is not late.
    static constexpr std::chrono::milliseconds LONGEST_POLL_PAUSE{200};
    /// A reply that neither moves nor ends for this long ends the tunnel. Its announced length is no help: a
    /// server may announce more than it sends, and nothing else may be sent until the reply has ended.
    static constexpr std::chrono::milliseconds REPLY_TIME_OUT = std::chrono::seconds(30);

    TunnelTransport(Clock &clock, const RtmpAddress &address);

    void write(const QByteArray &bytes) override;

private:
    enum class State { Opening, Open, Leaving, Ended };

    void takeLeave() override;
    void postNext();
    void postInSession(QLatin1StringView verb, const QByteArray &body = {});
    void post(const QString &path, const QByteArray &body = {});
    /// The reply in flight has moved: it may be silent for another REPLY_TIME_OUT.
    void noteProgress();
    void readReply();
    void onReplyFinished();
    void end();

    NetworkAccess m_access;
    QUrl m_server;
    State m_state = State::Opening;
    QByteArray m_sessionId;
    quint64 m_sequence = 0;
    QByteArray m_unsent;
    QNetworkReply *m_reply = nullptr; ///< The request in flight; m_access owns it.
    qint64 m_replySize = 0;
    std::chrono::milliseconds m_pollPause = SHORTEST_POLL_PAUSE;
    Timer m_pollTimer;
    Timer m_replyTimer;
    bool m_isReleased = false;
};
