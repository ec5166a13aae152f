#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

struct z_stream_s;

/// One of Tight's zlib streams, which runs on from rectangle to rectangle for as long as the share lasts.
class Inflater
{
public:
    /// Without `lastDeflate` the stream is fresh, and its first data begin with the zlib header. With it, the
    /// stream continues one whose most recent output that was.
    explicit Inflater(const std::optional<QByteArray> &lastDeflate = std::nullopt);
    ~Inflater();

    /// Inflates one rectangle's data to `size` bytes. Throws `std::runtime_error` when they do not give that
    /// many, or give far more.
    QByteArray uncompress(QByteArrayView data, qsizetype size);

    /// What another inflater needs to continue from here; nothing while the stream is fresh.
    std::optional<QByteArray> lastDeflate() const;

private:
    Q_DISABLE_COPY_MOVE(Inflater)

    std::unique_ptr<z_stream_s> m_stream;
    bool m_fresh;
};
