#pragma once

#include "platform/playback/ByteSource.h"

#include <QPointer>
#include <QUrl>

#include <condition_variable>
#include <mutex>

class NetworkAccess;
class QNetworkReply;

/// A file or an endless stream over HTTP. It keeps a small window around the reader, lets the server wait
/// when that is full, and asks for another range when the reader jumps. The requests run on the object's
/// thread.
class HttpSource : public QObject, public ByteSource
{
    Q_OBJECT

public:
    HttpSource(NetworkAccess &access, QUrl address);
    ~HttpSource() override;

    std::optional<qint64> read(qint64 offset, std::span<quint8> buffer) override;
    std::optional<qint64> seekableSize() override;
    void abort() override;

private:
    enum class State { NeedsRequest, AwaitsHeaders, Receiving, Ended, Failed };

    qint64 windowEnd() const { return m_windowStart + m_window.size(); }
    void serveLater();
    void serve();
    void request();
    void readHeaders();
    void receive();
    void dropReply();

    NetworkAccess &m_access;
    QUrl m_address;
    QPointer<QNetworkReply> m_reply;
    /// The offset that the reply was asked to begin at, and that of its next byte.
    qint64 m_requestOffset = 0;
    qint64 m_replyOffset = 0;
    /// Where the reply says that it ends, if it says so.
    std::optional<qint64> m_replyEnd;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state = State::NeedsRequest;
    bool m_aborted = false;
    std::optional<qint64> m_seekableSize;
    QByteArray m_window;
    qint64 m_windowStart = 0;
    qint64 m_readOffset = 0;
};
