#pragma once

#include <QString>

#include <algorithm>

namespace notesPage {

/// The page as it is written: a tag takes a few small pieces, and each a call of QString's would cost more
/// than the copy.
class PageText
{
public:
    /// Room for what the page is expected to take, for it to grow seldom, since each time costs a copy.
    explicit PageText(qsizetype expectedSize)
        : m_text(std::max<qsizetype>(expectedSize, 1024), Qt::Uninitialized)
        , m_end(m_text.data())
        , m_limit(m_end + m_text.size())
    {
    }

    /// Most pieces are a name or a few letters, for which a call of memcpy would cost more than the copy.
    PageText &operator+=(QStringView piece)
    {
        if (piece.size() > SHORT_PIECE || m_limit - m_end < piece.size()) {
            appendLong(piece);
            return *this;
        }
        for (const QChar character : piece) {
            *m_end++ = character;
        }
        return *this;
    }
    PageText &operator+=(QChar character) { return *this += QStringView(&character, 1); }

    QString take()
    {
        m_text.resize(m_end - m_text.constData());
        return std::move(m_text);
    }

private:
    static constexpr qsizetype SHORT_PIECE = 16;

    /// Out of the way of the short pieces, which are many.
    Q_NEVER_INLINE void appendLong(QStringView piece)
    {
        if (m_limit - m_end < piece.size()) {
            const qsizetype size = m_end - m_text.constData();
            m_text.resize(std::max(2 * m_text.size(), size + piece.size()));
            m_end = m_text.data() + size;
            m_limit = m_text.data() + m_text.size();
        }
        m_end = std::copy(piece.begin(), piece.end(), m_end);
    }

    QString m_text;
    QChar *m_end;
    QChar *m_limit;
};

} // namespace notesPage
