#pragma once

#include <QByteArray>

#include <memory>
#include <optional>
#include <span>

struct z_stream_s;

/// One of Tight's zlib streams, which runs on from rectangle to rectangle for as long as the share lasts.
/// A rectangle's data are inflated a piece at a time, into whatever buffer the caller has, so that no
/// buffer is sized by the rectangle.
class Inflater
{
public:
    /// Without `lastDeflate` the stream is fresh, and its first data begin with the zlib header. With it, the
    /// stream continues one whose most recent output that was.
    explicit Inflater(const std::optional<QByteArray> &lastDeflate = std::nullopt);
    ~Inflater();

    /// Starts on one rectangle's data, which must outlive the calls below.
    void begin(QByteArrayView data);
    /// Fills `output` with the next bytes of the rectangle. Throws `std::runtime_error` when the data do not
    /// inflate, or give fewer bytes. The stream has then missed that output, which later rectangles of it
    /// may refer back to, so the failure loses the picture rather than reading on with a stream in error.
    void inflateTo(std::span<char> output);
    /// Ends the rectangle. Throws `std::runtime_error` when its data give far more than was taken.
    void end();

    /// What another inflater needs to continue from here; nothing while the stream is fresh.
    std::optional<QByteArray> lastDeflate() const;

private:
    Q_DISABLE_COPY_MOVE(Inflater)

    std::unique_ptr<z_stream_s> m_stream;
    bool m_fresh;
};
