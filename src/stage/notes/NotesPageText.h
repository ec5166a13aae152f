#pragma once

#include <QString>

#include <algorithm>

namespace notesPage {

/// The page as it is written: a tag takes a few small pieces, and each a call of QString's would cost more
/// than the copy.
class PageText
{
public:
    PageText()
        : m_text(1024, Qt::Uninitialized)
        , m_end(m_text.data())
        , m_limit(m_end + m_text.size())
    {
    }

    PageText &operator+=(QStringView piece)
    {
        if (m_limit - m_end < piece.size()) {
            grow(piece.size());
        }
        std::copy(piece.begin(), piece.end(), m_end);
        m_end += piece.size();
        return *this;
    }
    PageText &operator+=(QChar character) { return *this += QStringView(&character, 1); }

    QString take()
    {
        m_text.resize(m_end - m_text.constData());
        return std::move(m_text);
    }

private:
    void grow(qsizetype more)
    {
        const qsizetype size = m_end - m_text.constData();
        m_text.resize(std::max(2 * m_text.size(), size + more));
        m_end = m_text.data() + size;
        m_limit = m_text.data() + m_text.size();
    }

    QString m_text;
    QChar *m_end;
    QChar *m_limit;
};

} // namespace notesPage
