#pragma once

#include <QByteArray>

#include <optional>
#include <span>

/// The bytes of a media file, for the thread that takes it apart. A call may wait for the network.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    /// How many bytes it put into `buffer`: 0 at the end, nothing after a failure.
    virtual std::optional<qint64> read(qint64 offset, std::span<quint8> buffer) = 0;
    /// Nothing when the source is endless, or can be read only from front to back.
    virtual std::optional<qint64> seekableSize() = 0;
    /// Makes every call fail from now on, a waiting one too.
    virtual void abort() {}
};

/// A file that is in memory.
class MemorySource : public ByteSource
{
public:
    explicit MemorySource(QByteArray bytes);

    std::optional<qint64> read(qint64 offset, std::span<quint8> buffer) override;
    std::optional<qint64> seekableSize() override { return m_bytes.size(); }

    /// Copies what there is of `bytes` from `offset` on, and says how much that was.
    static qint64 copy(QByteArrayView bytes, qint64 offset, std::span<quint8> buffer);

private:
    QByteArray m_bytes;
};
