#include "screen/rfb/BetterSocket.h"

#include "screen/rfb/VNCConst.h"

#include <stdexcept>

using State = compression::Unpacker::State;

bool BetterSocket::addMessages(const QByteArray &message)
{
    if (message.size() > VNCConst::MAX_BUFFERED_BYTES - m_queuedBytes) {
        return false;
    }
    if (!message.isEmpty()) {
        m_messages.push_back({message, nullptr});
        m_queuedBytes += message.size();
    }
    return true;
}

bool BetterSocket::addWrappedMessage(const QByteArray &message, qsizetype limit)
{
    auto unpacker = std::make_unique<compression::Unpacker>(message, limit);
    // No message type is a valid zlib header, so a plain message cannot be mistaken.
    const State first = unpacker->unpackTo(1);
    if (first == State::Damaged || first == State::TooLong) {
        return addMessages(message);
    }
    if (first == State::Ended) {
        return addMessages(std::move(*unpacker).takeOutput());
    }
    if (!addMessages(message)) {
        return false;
    }
    // What it unwraps to is counted as it comes, in place of what it came as.
    m_queuedBytes += unpacker->output().size() - message.size();
    m_messages.back().unpacker = std::move(unpacker);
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
    compression::Unpacker &unpacker = *m_messages.front().unpacker;
    const qsizetype before = unpacker.output().size();
    const State state = unpacker.unpackTo(m_headPosition + wanted);
    m_queuedBytes += unpacker.output().size() - before;
    if (m_queuedBytes > VNCConst::MAX_BUFFERED_BYTES) {
        throw std::runtime_error("The queue is full");
    }
    if (state == State::Damaged) {
        throw std::runtime_error("The wrapped message is damaged");
    }
    if (state == State::TooLong) {
        throw std::runtime_error("The wrapped message unwraps to more than the frame can need");
    }
    if (bytesAvailable() == 0 && state == State::Ended) {
        // It has ended where the last step did.
        dropReadMessage();
        return unwrap(wanted);
    }
    return bytesAvailable();
}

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
    m_queuedBytes -= m_headPosition;
    m_headPosition = 0;
    m_messages.pop_front();
}
