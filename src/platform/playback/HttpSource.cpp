/*
 * Feeds a reader that blocks on one thread from a network reply that runs on the object's own
 * thread. read() notes where the reader is, queues serve() and sleeps on `m_changed`; serve()
 * moves the state from request to headers to body and then wakes the sleepers. `m_mutex` guards
 * the window, the offsets and the state that both sides use. The object's thread therefore needs a
 * running event loop, and must not be the one that calls read().
 */
#include "platform/playback/HttpSource.h"

#include "platform/device/NetworkAccess.h"

#include <QNetworkReply>

namespace {

// Sound and picture of one moment can lie this far apart in a file, and going between them must not cost a
// request.
constexpr qint64 WINDOW_REACH = 1024 * 1024;
constexpr int HTTP_OK = 200;
constexpr int HTTP_PARTIAL_CONTENT = 206;

} // namespace

HttpSource::HttpSource(NetworkAccess &access, QUrl address)
    : m_access(access)
    , m_address(std::move(address))
{
    // Queued, so the first request goes out from the event loop, without waiting for a read().
    serveLater();
}

HttpSource::~HttpSource()
{
    dropReply();
}

std::optional<qint64> HttpSource::read(qint64 offset, std::span<quint8> buffer)
{
    std::unique_lock lock(m_mutex);
    if (m_seekableSize && offset >= *m_seekableSize) {
        return 0;
    }
    // receive() measures from this offset how much to fetch and how much to drop, so it is set
    // before serve() is queued.
    m_readOffset = offset;
    // With the window ending at 3 MiB, a read at 3.5 MiB waits for the running reply, while one at
    // 5 MiB starts a new request.
    const bool isWorthARequest = m_seekableSize && offset - WINDOW_REACH > windowEnd();
    if (offset < m_windowStart || isWorthARequest) {
        m_window.clear();
        m_windowStart = offset;
        m_state = State::NeedsRequest;
    }
    serveLater();

    m_changed.wait(lock, [&] {
        return m_aborted || offset < windowEnd() || m_state == State::Ended || m_state == State::Failed;
    });
    // After a failure, bytes that are already in the window are still handed out.
    if (m_aborted || (offset >= windowEnd() && m_state == State::Failed)) {
        return std::nullopt;
    }
    return MemorySource::copy(m_window, offset - m_windowStart, buffer);
}

std::optional<qint64> HttpSource::seekableSize()
{
    std::unique_lock lock(m_mutex);
    // The comparison relies on the order of the enumerators: everything after AwaitsHeaders means
    // that the headers were seen.
    m_changed.wait(lock, [this] { return m_aborted || m_seekableSize || m_state > State::AwaitsHeaders; });
    return m_seekableSize;
}

void HttpSource::abort()
{
    const std::lock_guard lock(m_mutex);
    m_aborted = true;
    m_changed.notify_all();
}

void HttpSource::serveLater()
{
    QMetaObject::invokeMethod(this, &HttpSource::serve, Qt::QueuedConnection);
}

void HttpSource::serve()
{
    // The order of the steps lets one pass go from headers to body, and from a reply that broke
    // off straight to the next request.
    const std::lock_guard lock(m_mutex);
    if (m_state == State::AwaitsHeaders) {
        readHeaders();
    }
    if (m_state == State::Receiving) {
        receive();
    }
    if (m_state == State::NeedsRequest) {
        request();
    }
    m_changed.notify_all();
}

void HttpSource::request()
{
    dropReply();
    // After a break the window is kept and this continues at its end; after a jump it is empty and
    // this is the reader's offset.
    m_requestOffset = windowEnd();
    QNetworkRequest request(m_address);
    request.setRawHeader("Range", "bytes=" + QByteArray::number(m_requestOffset) + '-');
    // Otherwise Qt would ask for compression and unpack it, and the offsets would no longer be
    // those of the file.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_access.get(request);
    m_reply->setReadBufferSize(WINDOW_REACH);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpSource::serveLater);
    connect(m_reply, &QNetworkReply::finished, this, &HttpSource::serveLater);
    m_state = State::AwaitsHeaders;
}

void HttpSource::readHeaders()
{
    if (m_reply->bytesAvailable() == 0 && !m_reply->isFinished()) {
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_state = status == HTTP_OK || status == HTTP_PARTIAL_CONTENT ? State::Receiving : State::Failed;
    // A server that knows no ranges sends the file from its beginning.
    m_replyOffset = status == HTTP_PARTIAL_CONTENT ? m_requestOffset : 0;
    // "bytes 100-999/1000" gives 1000. An unknown size, written as "*", gives 0 and leaves the
    // source unseekable.
    const qint64 size = m_reply->rawHeader("Content-Range").split('/').last().toLongLong();
    if (status == HTTP_PARTIAL_CONTENT && size > 0) {
        m_seekableSize = size;
    }
    bool hasLength = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&hasLength);
    m_replyEnd = hasLength ? std::optional(m_replyOffset + length) : std::nullopt;
}

void HttpSource::receive()
{
    // Stops once 1 MiB lies ahead of the reader. The next read() queues serve(), which goes on
    // from there.
    while (m_reply->bytesAvailable() > 0 && windowEnd() - WINDOW_REACH < m_readOffset) {
        const QByteArray bytes = m_reply->read(WINDOW_REACH);
        // If the window ends at 500 and the reply starts at 0 in pieces of 300 bytes, the first is
        // dropped whole and the second loses 200.
        const qint64 unwanted = std::min<qint64>(windowEnd() - m_replyOffset, bytes.size());
        m_window.append(QByteArrayView(bytes).sliced(unwanted));
        m_replyOffset += bytes.size();

        const qint64 passed =
            std::clamp<qint64>(m_readOffset - WINDOW_REACH - m_windowStart, 0, m_window.size());
        m_window.remove(0, passed);
        m_windowStart += passed;
    }
    if (!m_reply->isFinished() || m_reply->bytesAvailable() > 0) {
        return;
    }

    // Servers hang up on a reader that has paused for long. As long as each request brings something, it goes
    // on.
    if (m_seekableSize && m_replyOffset < *m_seekableSize) {
        m_state = m_replyOffset > m_requestOffset ? State::NeedsRequest : State::Failed;
    } else {
        // When the server hangs up before the announced end, Qt at times reports no error: that depends on
        // whether it has seen the hang-up before it reads the last bytes.
        const bool isCutShort = m_replyEnd && m_replyOffset < *m_replyEnd;
        m_state = m_reply->error() == QNetworkReply::NoError && !isCutShort ? State::Ended : State::Failed;
    }
}

void HttpSource::dropReply()
{
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        // Comes before abort(), which emits finished() and would queue another serve().
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
