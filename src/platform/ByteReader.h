#pragma once

#include <QByteArrayView>
#include <QtEndian>

/// Reads numbers and runs of bytes from memory that it does not own, and never past its end.
///
/// A read that does not fit gives zero or nothing and fails the reader for good, so a parser may read a
/// whole header and ask ok() once. Numbers are big-endian unless the name says otherwise.
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView bytes)
        : m_rest(bytes)
    {
    }

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_rest.isEmpty(); }
    qsizetype remaining() const { return m_rest.size(); }
    QByteArrayView rest() const { return m_rest; }

    /// For a parser that finds the bytes it has read to be wrong.
    void fail()
    {
        m_ok = false;
        m_rest = {};
    }

    QByteArrayView bytes(qsizetype count)
    {
        if (count < 0 || count > m_rest.size()) {
            fail();
            return {};
        }
        const QByteArrayView taken = m_rest.first(count);
        m_rest = m_rest.sliced(count);
        return taken;
    }

    void skip(qsizetype count) { bytes(count); }

    quint8 u8() { return read<quint8>(); }
    quint16 u16() { return read<quint16>(); }
    quint32 u32() { return read<quint32>(); }
    qint32 i32() { return read<qint32>(); }
    double f64() { return read<double>(); }
    quint32 u32LittleEndian() { return qbswap(u32()); }

    quint32 u24()
    {
        const quint32 high = u8();
        const quint32 low = u16();
        return m_ok ? high << 16 | low : 0;
    }

private:
    template <typename Number>
    Number read()
    {
        const QByteArrayView taken = bytes(sizeof(Number));
        return m_ok ? qFromBigEndian<Number>(taken.data()) : Number{};
    }

    QByteArrayView m_rest;
    bool m_ok = true;
};
