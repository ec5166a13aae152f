#pragma once

#include <QObject>

#include <memory>

/// Carries bytes to a server and back. It starts dialling when it is made and can be written to at once.
class RtmpTransport : public QObject
{
    Q_OBJECT

public:
    /// A client says little; a server that lets this much pile up has stopped reading.
    static constexpr qint64 MAX_UNSENT_BYTES = 32 * 1024 * 1024;

    /// A transport outlives its owner for as long as it needs to take leave of the server.
    struct Release
    {
        void operator()(RtmpTransport *transport) const;
    };
    using Pointer = std::unique_ptr<RtmpTransport, Release>;

    virtual void write(const QByteArray &bytes) = 0;

signals:
    void received(const QByteArray &bytes);
    /// The server could not be reached, or no longer can. Never emitted by the constructor.
    void broken();

protected:
    /// Sends what it still can, hangs up and deletes itself.
    virtual void takeLeave() = 0;
};
