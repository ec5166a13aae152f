#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

struct z_stream_s;

namespace compression {

/// Unpacks one whole zlib stream. Gives nothing when it is damaged, cut short or unpacks beyond the limit.
std::optional<QByteArray> inflate(QByteArrayView packed, qsizetype limit);

/// Unpacks one zlib stream a piece at a time, so that a reader of the output can stop early and leave the
/// rest packed. The packed bytes must outlive it.
class Unpacker
{
public:
    enum class State {
        Unpacking,
        Ended,
        /// Damaged or cut short.
        Damaged,
        TooLong,
    };

    Unpacker(QByteArrayView packed, qsizetype limit);
    ~Unpacker();
    Q_DISABLE_COPY_MOVE(Unpacker)

    /// Unpacks until at least `count` bytes are out in all, or the stream ends or fails. Each piece doubles
    /// what is out, so that a stream is unpacked in a few calls and little beyond what is read.
    State unpackTo(qsizetype count);
    State state() const { return m_state; }
    /// All that is out so far and not dropped. Valid until the next `unpackTo` or `dropFront`.
    QByteArrayView output() const { return QByteArrayView(m_output).first(m_produced); }
    /// Drops the first `count` bytes of the output, so that a reader of a long stream holds only what it has
    /// not read yet. The limit counts what is kept.
    void dropFront(qsizetype count);
    QByteArray takeOutput() &&;

private:
    void unpackPiece();

    std::unique_ptr<z_stream_s> m_stream;
    qsizetype m_limit;
    QByteArray m_output;
    qsizetype m_produced = 0;
    State m_state = State::Unpacking;
};

} // namespace compression
