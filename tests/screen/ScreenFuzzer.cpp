// Plays a share to a client from the start of its room, as ShareFuzzInput.h describes.

#include "screen/ShareFuzzInput.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/vnc/VNCClient.h"
#include "screen/vnc/VNCScreen.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QPainter>

#include <zlib.h>

namespace {

using namespace sharefuzz;

/// Resizes may go beyond the opening frame, but larger frames would only use up the run's time.
constexpr qint64 MAX_FUZZED_AREA = qint64{1024} * 1024;
/// Longer than the pause between two recoveries, and than any other timer of the client.
constexpr std::chrono::seconds A_WHILE{10};

QByteArray wrapped(const QByteArray &message)
{
    uLongf size = compressBound(static_cast<uLong>(message.size()));
    QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(message.data()),
             static_cast<uLong>(message.size()));
    packed.truncate(static_cast<qsizetype>(size));
    return packed;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static const QCoreApplication application(*argc, *argv);
    // The JPEG reader complains about every damaged image.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader input(QByteArrayView(data, static_cast<qsizetype>(size)));
    ManualClock clock;
    VNCClient client(clock);
    client.connect(readSettings(input));
    TightStatus streams;
    while (!input.atEnd() && client.isConnected()
           && pixels::area(client.screen()->size()) <= MAX_FUZZED_AREA) {
        const quint8 kind = input.u8();
        const qint32 updateIndex = input.i32();
        const QByteArray bytes =
            input.bytes(std::min<qsizetype>(input.u32(), input.remaining())).toByteArray();
        clock.advance((kind & AFTER_A_WHILE) != 0 ? A_WHILE : std::chrono::milliseconds(0));
        if ((kind & STREAM_STATE) != 0) {
            streams.at(static_cast<quint32>(updateIndex) % streams.size()) = bytes;
            client.onTightStatus(streams);
        } else {
            client.vncData((kind & WRAPPED) != 0 ? wrapped(bytes) : bytes, (kind & INCREMENTAL) != 0,
                           updateIndex);
        }
    }
    // What the viewer shows: the picture with the pointer over it.
    if (const VNCScreen *screen = client.screen()) {
        QImage picture = screen->screenData();
        QPainter painter(&picture);
        screen->cursor().paint(painter);
    }
    return 0;
}
