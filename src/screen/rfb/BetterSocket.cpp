#include "screen/rfb/BetterSocket.h"

#include "screen/rfb/VNCConst.h"

bool BetterSocket::addMessages(const QByteArray &message)
{
    if (message.size() > VNCConst::MAX_BUFFERED_BYTES - m_queuedBytes) {
        return false;
    }
    if (!message.isEmpty()) {
        m_messages.push_back(message);
        m_queuedBytes += message.size();
    }
    return true;
}

QByteArrayView BetterSocket::head() const
{
    return m_messages.empty() ? QByteArrayView() : QByteArrayView(m_messages.front()).sliced(m_headPosition);
}

void BetterSocket::consume(qsizetype count)
{
    m_headPosition += count;
    if (!m_messages.empty() && m_headPosition == m_messages.front().size()) {
        m_queuedBytes -= m_headPosition;
        m_headPosition = 0;
        m_messages.pop_front();
    }
}
