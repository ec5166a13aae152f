#include "platform/rtmp/TunnelTransport.h"

#include <QNetworkReply>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MAX_SESSION_ID_SIZE = 256;

/// The id goes into every later path as it is, so it may hold only the characters that a path takes
/// literally: letters, digits and "-._~". Any other may mean something there: "/" and a dot segment leave the
/// path, "%" hides them from this check until the server decodes them, and ";", "+", ":" or "=" are read by
/// some servers.
bool isUsableSessionId(const QByteArray &id)
{
    const auto isPlain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || QByteArrayView("-._~").contains(c);
    };
    return !id.isEmpty() && id.size() <= MAX_SESSION_ID_SIZE && id != "." && id != ".."
           && std::all_of(id.begin(), id.end(), isPlain);
}

bool isGoodReply(const QNetworkReply &reply)
{
    return reply.error() == QNetworkReply::NoError
           && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

} // namespace

TunnelTransport::TunnelTransport(Clock &clock, const RtmpAddress &address)
    : m_pollTimer(clock, [this] { postNext(); })
    , m_replyTimer(clock, REPLY_TIME_OUT, Timer::Mode::Once, [this] { end(); })
{
    m_server.setScheme(u"http"_s);
    m_server.setHost(address.host);
    m_server.setPort(address.port);
    m_access.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    post(u"/open/1"_s);
}

void TunnelTransport::write(const QByteArray &bytes)
{
    if (m_state == State::Ended || bytes.isEmpty()) {
        return;
    }
    m_unsent.append(bytes);
    if (m_unsent.size() > MAX_UNSENT_BYTES) {
        end();
    } else if (!m_reply) {
        postNext();
    }
}

void TunnelTransport::takeLeave()
{
    m_isReleased = true;
    // The clock may go with the owner, so the requests of the leave are timed by the network itself.
    m_replyTimer.stop();
    if (m_state != State::Open) {
        end();
    } else if (!m_reply) {
        postNext();
    }
}

void TunnelTransport::postNext()
{
    m_pollTimer.stop();
    if (!m_unsent.isEmpty()) {
        postInSession("send"_L1, std::exchange(m_unsent, {}));
    } else if (m_isReleased) {
        m_state = State::Leaving;
        postInSession("close"_L1);
    } else {
        postInSession("idle"_L1);
    }
}

void TunnelTransport::postInSession(QLatin1StringView verb, const QByteArray &body)
{
    post(u"/%1/%2/%3"_s.arg(verb, QLatin1StringView(m_sessionId), QString::number(m_sequence++)), body);
}

void TunnelTransport::post(const QString &path, const QByteArray &body)
{
    QUrl address = m_server;
    address.setPath(path, QUrl::TolerantMode);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-fcs"_ba);
    request.setRawHeader("Cache-Control", "no-cache");
    if (m_isReleased) {
        request.setTransferTimeout(static_cast<int>(REPLY_TIME_OUT.count()));
    }
    // Servers refuse an empty body.
    m_reply = m_access.post(request, body.isEmpty() ? QByteArray(1, '\0') : body);
    m_replySize = 0;
    noteProgress();
    // What is sent moves the reply as much as what comes back.
    connect(m_reply, &QNetworkReply::uploadProgress, this, &TunnelTransport::noteProgress);
    connect(m_reply, &QNetworkReply::readyRead, this, &TunnelTransport::readReply);
    connect(m_reply, &QNetworkReply::finished, this, &TunnelTransport::onReplyFinished);
}

void TunnelTransport::noteProgress()
{
    if (!m_isReleased) {
        m_replyTimer.start();
    }
}

void TunnelTransport::readReply()
{
    noteProgress();
    const QByteArray bytes = m_reply->readAll();
    if (!isGoodReply(*m_reply)) {
        end();
    } else if (m_state == State::Opening) {
        m_sessionId.append(bytes);
        if (m_sessionId.size() > MAX_SESSION_ID_SIZE) {
            end();
        }
    } else {
        // A reply begins with the server's hint of a polling interval, which we do without.
        const qsizetype hintSize = m_replySize == 0 ? 1 : 0;
        m_replySize += bytes.size();
        // An empty poll says nothing: above all not that a message begun long ago is still moving.
        if (bytes.size() > hintSize) {
            emit received(bytes.mid(hintSize));
        }
    }
}

void TunnelTransport::onReplyFinished()
{
    if (m_state == State::Opening) {
        m_sessionId = m_sessionId.trimmed();
    }
    if (!isGoodReply(*m_reply) || m_state == State::Leaving || !isUsableSessionId(m_sessionId)) {
        end();
        return;
    }
    m_state = State::Open;
    m_replyTimer.stop();
    std::exchange(m_reply, nullptr)->deleteLater();

    if (m_replySize > 1 || !m_unsent.isEmpty() || m_isReleased) {
        m_pollPause = SHORTEST_POLL_PAUSE;
        postNext();
    } else {
        m_pollTimer.start(m_pollPause);
        m_pollPause = std::min(m_pollPause * 2, LONGEST_POLL_PAUSE);
    }
}

void TunnelTransport::end()
{
    m_state = State::Ended;
    m_pollTimer.stop();
    m_replyTimer.stop();
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        reply->abort();
    }
    if (m_isReleased) {
        deleteLater();
    } else {
        emit broken();
    }
}
