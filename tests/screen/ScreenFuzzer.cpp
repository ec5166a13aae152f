// Plays a share to a client from the start of its room. The input is
//
//     [u16 BE width][u16 BE height][u8 settings] then records [u8 kind][i32 BE updateIndex][u32 BE
//     length][bytes]
//
// The frame is at most OPENING_SIDE a side. Bits 0 and 1 of the settings choose 8, 16, 32 or 24 bits a
// pixel; bit 2 Tight; bit 3 the colour map at any depth. Each record is a relayed message, as in a recording
// of a share, where bit 0 of the kind says incremental, unless bit 2 makes it the saved state of the Tight
// stream `updateIndex % 4`, which the server hands to a late joiner. Bit 1 has the harness wrap the message
// in zlib first, as the server does with large ones, and bit 3 lets the client's time run on beyond any of
// its pauses before the record.

#include "platform/ByteReader.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/vnc/VNCClient.h"
#include "screen/vnc/VNCScreen.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QPainter>

#include <zlib.h>

namespace {

constexpr quint8 INCREMENTAL = 1;
constexpr quint8 WRAPPED = 2;
constexpr quint8 STREAM_STATE = 4;
constexpr quint8 AFTER_A_WHILE = 8;

constexpr int OPENING_SIDE = 512;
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

VNCClient::Settings readSettings(ByteReader &input)
{
    const int width = 1 + input.u16() % OPENING_SIDE;
    const int height = 1 + input.u16() % OPENING_SIDE;
    const quint8 choice = input.u8();
    constexpr std::array DEPTHS{8, 16, 32, 24};
    return {QSize(width, height), DEPTHS.at(choice & 3), (choice & 4) != 0, (choice & 8) != 0 ? 8 : 16};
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
