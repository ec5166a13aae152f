#pragma once

#include <QByteArray>

#include <deque>

/// The relayed messages that wait for the reader, oldest first. They are read in place and never joined.
class BetterSocket
{
public:
    /// Returns false, and takes nothing, when the queue is full.
    [[nodiscard]] bool addMessages(const QByteArray &message);

    /// The unread bytes of the oldest message that has any.
    QByteArrayView head() const;
    qsizetype bytesAvailable() const { return head().size(); }
    qsizetype messageCount() const { return std::ssize(m_messages); }

    /// Marks the first `count` bytes of `head()` as read.
    void consume(qsizetype count);

private:
    std::deque<QByteArray> m_messages;
    qsizetype m_headPosition = 0;
    qsizetype m_queuedBytes = 0;
};
