#pragma once

#include "platform/Inflate.h"

#include <QByteArray>

#include <deque>
#include <memory>

/// The relayed messages that wait for the reader, oldest first. They are read in place and never joined.
class BetterSocket
{
public:
    /// Takes a message that may be wrapped in zlib, and unwraps it as it is read, so that a reader that stops
    /// early leaves the rest packed, and one that reads a long message holds only a window of it. One that
    /// does not unwrap as far as its first piece is taken as it came. Returns false, and takes nothing, when
    /// the messages already queued fill the queue: the first is always taken, as its bytes are here anyway.
    [[nodiscard]] bool addWrappedMessage(const QByteArray &message);

    /// The unread bytes of the oldest message that has any.
    QByteArrayView head() const;
    qsizetype bytesAvailable() const { return head().size(); }
    /// Unwraps the oldest message until it has `wanted` unread bytes or ends, and gives its unread bytes.
    /// Throws when it turns out damaged, or when its unread window would outgrow the queue.
    qsizetype unwrap(qsizetype wanted);
    qsizetype messageCount() const { return std::ssize(m_messages); }

    /// Marks the first `count` bytes of `head()` as read.
    void consume(qsizetype count);

private:
    struct Message
    {
        QByteArray bytes;
        /// Set while a wrapped message is unwrapped from `bytes`.
        std::unique_ptr<compression::Unpacker> unpacker;

        QByteArrayView unwrapped() const { return unpacker ? unpacker->output() : QByteArrayView(bytes); }
        bool isWhole() const { return !unpacker || unpacker->state() == compression::Unpacker::State::Ended; }
        qsizetype heldBytes() const { return bytes.size() + (unpacker ? unpacker->output().size() : 0); }
    };

    [[nodiscard]] bool add(Message message);
    void dropReadMessage();
    /// Lets go of the read part of a wrapped head message once it outweighs the unread part.
    void dropReadWindow();

    std::deque<Message> m_messages;
    qsizetype m_headPosition = 0;
    qsizetype m_queuedBytes = 0;
};
