/*
 * Queues messages and unwraps the oldest on demand: the reader asks unwrap() for bytes, reads them
 * through head() and marks them with consume(). These share m_headPosition, an offset into the
 * oldest message's unwrapped bytes. m_queuedBytes counts packed and unwrapped bytes alike and has
 * to follow each growth and drop, because add() measures the room left by it.
 */
#include "screen/rfb/BetterSocket.h"

#include "screen/rfb/VNCConst.h"

#include <stdexcept>

using State = compression::Unpacker::State;

namespace {

/// A read part of a wrapped message smaller than this is kept: moving the unread rest would cost more.
constexpr qsizetype LEAST_DROPPED_WINDOW = 64 * 1024;

} // namespace

bool BetterSocket::addWrappedMessage(const QByteArray &message)
{
    auto unpacker = std::make_unique<compression::Unpacker>(message, VNCConst::MAX_BUFFERED_BYTES);
    // No message type is a valid zlib header, so a plain message cannot be mistaken.
    const State first = unpacker->unpackTo(1);
    if (first == State::Damaged || first == State::TooLong) {
        return add({message, nullptr});
    }
    // The whole output is here already, so neither the packed bytes nor the unpacker need be kept.
    if (first == State::Ended) {
        return add({std::move(*unpacker).takeOutput(), nullptr});
    }
    return add({message, std::move(unpacker)});
}

bool BetterSocket::add(Message message)
{
    // The room left can be negative, as the first message is exempt from the limit; nothing more
    // is taken then.
    if (!m_messages.empty() && message.heldBytes() > VNCConst::MAX_BUFFERED_BYTES - m_queuedBytes) {
        return false;
    }
    // An empty whole message is accepted but not queued, as it has nothing to read.
    if (!message.unwrapped().isEmpty() || !message.isWhole()) {
        m_queuedBytes += message.heldBytes();
        m_messages.push_back(std::move(message));
    }
    return true;
}

QByteArrayView BetterSocket::head() const
{
    return m_messages.empty() ? QByteArrayView() : m_messages.front().unwrapped().sliced(m_headPosition);
}

qsizetype BetterSocket::unwrap(qsizetype wanted)
{
    if (m_messages.empty() || !m_messages.front().unpacker) {
        return bytesAvailable();
    }
    // This comes first because it may move m_headPosition, from which the target below is counted:
    // with 100 bytes read and 12 wanted, the unpacker goes on to 112.
    dropReadWindow();
    compression::Unpacker &unpacker = *m_messages.front().unpacker;
    const qsizetype before = unpacker.output().size();
    const State state = unpacker.unpackTo(m_headPosition + wanted);
    m_queuedBytes += unpacker.output().size() - before;
    if (state == State::Damaged) {
        throw std::runtime_error("The wrapped message is damaged");
    }
    if (state == State::TooLong) {
        throw std::runtime_error("The step needs more than the queue holds");
    }
    if (bytesAvailable() == 0 && state == State::Ended) {
        // It has ended where the last step did.
        dropReadMessage();
        return unwrap(wanted);
    }
    return bytesAvailable();
}

// `count` must not exceed the size of head(). A wrapped message whose output is all read stays
// queued until its unpacker has reported the end, as more may follow; unwrap() drops it then.
void BetterSocket::consume(qsizetype count)
{
    m_headPosition += count;
    if (!m_messages.empty() && m_headPosition == m_messages.front().unwrapped().size()
        && m_messages.front().isWhole()) {
        dropReadMessage();
    }
}

void BetterSocket::dropReadMessage()
{
    m_queuedBytes -= m_messages.front().heldBytes();
    m_headPosition = 0;
    m_messages.pop_front();
}

void BetterSocket::dropReadWindow()
{
    compression::Unpacker &unpacker = *m_messages.front().unpacker;
    const qsizetype unread = unpacker.output().size() - m_headPosition;
    // No more bytes are moved than dropped: 70,000 read bytes go when 50,000 are unread, but stay
    // when 90,000 are.
    if (m_headPosition >= std::max(LEAST_DROPPED_WINDOW, unread)) {
        unpacker.dropFront(m_headPosition);
        m_queuedBytes -= m_headPosition;
        m_headPosition = 0;
    }
}
