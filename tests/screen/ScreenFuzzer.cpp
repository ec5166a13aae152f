// Plays a share to a client from the start of its room, as ShareFuzzInput.h describes.

#include "screen/RfbBytes.h"
#include "screen/ShareFuzzInput.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/rfb/VNCConst.h"
#include "screen/vnc/VNCClient.h"
#include "screen/vnc/VNCScreen.h"
#include "support/HeapPeak.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QPainter>

#include <zlib.h>

#include <array>
#include <cstdio>
#include <ctime>

namespace {

using namespace sharefuzz;

/// Resizes may go beyond the opening frame, but larger frames would only use up the run's time.
constexpr qint64 MAX_FUZZED_AREA = qint64{1024} * 1024;
/// Longer than the pause between two recoveries, and than any other timer of the client.
constexpr std::chrono::seconds A_WHILE{10};

// The judgement of cost. A message may cost its frame's images and a small multiple of its own bytes; these
// are far above what any ordinary share costs, so that only a cost of another order fails.
/// The back and front images, and a band or a copy of the frame beside them.
constexpr double HEAP_PER_FRAME_PIXEL = 16;
constexpr double HEAP_PER_INPUT_BYTE = 64;
/// The windows of inflaters and of wrapped messages, and the steps of a piece read past.
constexpr double HEAP_SLACK = 24.0 * 1024 * 1024;
/// An ordinary full image of the largest fuzzed frame takes some milliseconds under the sanitizers.
constexpr double SECONDS_PER_FRAME_PIXEL = 100e-9 * 16;
constexpr double SECONDS_PER_INPUT_BYTE = 2e-6;
constexpr double SECONDS_SLACK = 0.5;

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

int bytesPerPixel(const VNCClient::Settings &settings)
{
    return settings.imageQuality == COLOUR_MAP_QUALITY ? 1 : settings.bitsPerPixel / 8;
}

/// The most bytes of what follows that a rectangle left unfinished in a frame of `size` may still take. A
/// step never joins two relayed messages, so that a rectangle read in one step takes at most the next one.
/// Hextile reads a step a tile: its rectangle lies in the frame, and each tile may carry a raw tile or 255
/// coloured sub-rectangles.
qsizetype mostTakenByAnUnfinishedRectangle(QSize size, int pixelBytes)
{
    constexpr int TILE_SIDE = 16;
    constexpr int SUB_RECTANGLES = 255;
    const qsizetype tiles =
        qsizetype{(size.width() + TILE_SIDE - 1) / TILE_SIDE} * ((size.height() + TILE_SIDE - 1) / TILE_SIDE);
    const qsizetype rawTile = 1 + qsizetype{TILE_SIDE} * TILE_SIDE * pixelBytes;
    const qsizetype colouredTile = 1 + 2 * pixelBytes + 1 + SUB_RECTANGLES * (pixelBytes + 2);
    return tiles * std::max(rawTile, colouredTile);
}

/// A full image of one colour at the share's own size, raw in its own format: whatever came before, it must
/// show once the client has recovered. A byte a pixel is a colour map's number, and the image sets its colour
/// first, as the input may have set another.
QByteArray goodFullImage(const VNCClient::Settings &settings)
{
    const QSize size = settings.frameSize;
    const qsizetype pixelBytes = qsizetype{bytesPerPixel(settings)} * size.width() * size.height();
    const QByteArray colour =
        bytesPerPixel(settings) == 1 ? rfbbytes::hex("01 00 005a 0001 2000 4000 6000") : QByteArray();
    return colour
           + rfbbytes::update({rfbbytes::rectangle({QPoint(), size}, VNCConst::ENCODING_DESKTOPSIZE),
                               rfbbytes::rectangle({QPoint(), size}, VNCConst::ENCODING_RAW,
                                                   QByteArray(pixelBytes, '\x5a'))});
}

/// The colour that a client which has just joined shows for `good`: a white screen, as after a failure, is no
/// proof of recovery.
QRgb colourOf(const QByteArray &good, const VNCClient::Settings &settings)
{
    ManualClock clock;
    VNCClient client(clock);
    client.connect(settings);
    client.vncData(good, false, 1);
    client.finishReading();
    return client.screen()->screenData().pixel(0, 0);
}

bool showsAGoodFullImage(VNCClient &client, ManualClock &clock, const VNCClient::Settings &settings)
{
    const QByteArray good = goodFullImage(settings);
    const QRgb colour = colourOf(good, settings);
    // The first ones may be read as the rest of a message that the input left unfinished, and fail.
    const QSize frame = client.screen() ? client.screen()->size() : settings.frameSize;
    const qsizetype attempts =
        2 + mostTakenByAnUnfinishedRectangle(frame, bytesPerPixel(settings)) / good.size();
    for (qsizetype attempt = 0; attempt < attempts; ++attempt) {
        clock.advance(A_WHILE);
        client.vncData(good, false, 1);
        client.finishReading();
        const VNCScreen *screen = client.screen();
        if (screen && screen->size() == settings.frameSize) {
            const std::span<const QRgb> all = pixels::all(screen->screenData());
            if (std::ranges::all_of(all, [colour](QRgb pixel) { return pixel == colour; })) {
                return true;
            }
        }
    }
    return false;
}

/// The bytes of the server messages that `bytes` carry, unwrapped as far as they unwrap if they are wrapped,
/// counted without holding them: the client reads a damaged stream up to its damage.
qsizetype ownBytes(const QByteArray &bytes)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return bytes.size();
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::array<Bytef, 64 * 1024> piece{};
    qsizetype total = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = piece.data();
        stream.avail_out = piece.size();
        result = inflate(&stream, Z_NO_FLUSH);
        total += static_cast<qsizetype>(piece.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return std::max(total, bytes.size());
}

/// Says why the input fails the judgement, and stops.
[[noreturn]] void judge(const char *verdict, double figure)
{
    std::fprintf(stderr, "%s: %.3f\n", verdict, figure);
    std::abort();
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
    const HeapPeak peak;
    const double start = cpuSeconds();
    VNCClient client(clock);
    const VNCClient::Settings settings = readSettings(input);
    client.connect(settings);
    double messageBytes = 0;
    double harnessSeconds = 0;
    TightStatus streams;
    // The largest frame that the messages have made, also for a moment within one relayed message.
    while (!input.atEnd() && client.isConnected() && client.largestFrameArea() <= MAX_FUZZED_AREA) {
        const quint8 kind = input.u8();
        const qint32 updateIndex = input.i32();
        const QByteArray bytes =
            input.bytes(std::min<qsizetype>(input.u32(), input.remaining())).toByteArray();
        clock.advance((kind & AFTER_A_WHILE) != 0 ? A_WHILE : std::chrono::milliseconds(0));
        if ((kind & STREAM_STATE) != 0) {
            streams.at(static_cast<quint32>(updateIndex) % streams.size()) = bytes;
            client.onTightStatus(streams);
        } else {
            const double harnessStart = cpuSeconds();
            messageBytes += static_cast<double>((kind & WRAPPED) != 0 ? bytes.size() : ownBytes(bytes));
            const QByteArray relayed = (kind & WRAPPED) != 0 ? rfbbytes::wrapped(bytes) : bytes;
            harnessSeconds += cpuSeconds() - harnessStart;
            client.vncData(relayed, (kind & INCREMENTAL) != 0, updateIndex);
            client.finishReading();
        }
    }
    // What the viewer shows: the picture with the pointer over it.
    if (const VNCScreen *screen = client.screen()) {
        QImage picture = screen->screenData();
        QPainter painter(&picture);
        screen->cursor().paint(painter);
    }

    const auto bytes = static_cast<double>(size);
    const auto area = static_cast<double>(client.largestFrameArea());
    if (peak.growth() > HEAP_PER_FRAME_PIXEL * area + HEAP_PER_INPUT_BYTE * bytes + HEAP_SLACK) {
        judge("The input held this many bytes of heap", peak.growth());
    }
    // Time goes with what the messages carry, which a wrapped message may hold a thousand times over.
    const double seconds = cpuSeconds() - start - harnessSeconds;
    if (seconds > SECONDS_PER_FRAME_PIXEL * area + SECONDS_PER_INPUT_BYTE * messageBytes + SECONDS_SLACK) {
        judge("The input took this many seconds", seconds);
    }
    if (client.isConnected() && !showsAGoodFullImage(client, clock, settings)) {
        judge("A good full image did not show after the input", 0);
    }
    return 0;
}
