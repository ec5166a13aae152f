#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <utility>

/// Collects big-endian fields.
class ByteWriter
{
public:
    static constexpr qsizetype MAX_SHORT_TEXT_SIZE = 0xffff;

    ByteWriter &bytes(QByteArrayView bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    ByteWriter &u8(quint64 value) { return number(value, 1); }
    ByteWriter &u16(quint64 value) { return number(value, 2); }
    ByteWriter &u24(quint64 value) { return number(value, 3); }
    ByteWriter &u32(quint64 value) { return number(value, 4); }
    ByteWriter &f64(double value) { return number(std::bit_cast<quint64>(value), 8); }

    /// UTF-8 text behind a 16-bit length. Text longer than that length can tell is not written, and fails
    /// the writer: cut off, it would say something else.
    ByteWriter &shortText(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        if (utf8.size() > MAX_SHORT_TEXT_SIZE) {
            m_hasFailed = true;
            return *this;
        }
        return u16(utf8.size()).bytes(utf8);
    }

    /// Some field could not be written as it stands, so the bytes do not say what was meant.
    bool hasFailed() const { return m_hasFailed; }

    /// Hands over what was written and starts afresh.
    QByteArray take()
    {
        m_hasFailed = false;
        return std::exchange(m_bytes, {});
    }

private:
    ByteWriter &number(quint64 value, int size)
    {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) {
            m_bytes.append(static_cast<char>(value >> shift));
        }
        return *this;
    }

    QByteArray m_bytes;
    bool m_hasFailed = false;
};
