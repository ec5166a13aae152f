// A recorded full-HD share, from message to front image, against the least that any decoder must do: zlib's
// inflate of its data and one memcpy of every rectangle's pixels.

#include "platform/ByteReader.h"
#include "screen/Capture.h"
#include "screen/FloodMessages.h"
#include "screen/ImageViewerComponent.h"
#include "screen/PictureScaler.h"
#include "screen/RfbBytes.h"
#include "screen/ScreenItem.h"
#include "screen/encoding/Encoding.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/rfb/VNCConst.h"
#include "screen/vnc/VNCScreen.h"
#include "support/ManualClock.h"
#include "support/PictureSamples.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

/// One rectangle of the share, taken apart before the clock starts.
struct FloorRectangle
{
    QRect area;
    int stream = 0;
    QByteArrayView deflated;
};

qsizetype compactLength(ByteReader &input)
{
    qsizetype length = 0;
    for (int shift = 0;; shift += 7) {
        const int byte = input.u8();
        length |= (shift < 14 ? byte & 0x7F : byte) << shift;
        if (shift == 14 || byte < 0x80) {
            return length;
        }
    }
}

/// Knows only the kinds of Tight rectangle that the recording holds: fill, copy and palette.
FloorRectangle takeTightApart(const QRect &area, ByteReader &input)
{
    const int type = input.u8() >> 4;
    qint64 size = type == 8 ? 3 : 3 * pixels::area(area.size());
    if (type != 8 && (type & 4) != 0 && input.u8() == 1) {
        const int colours = input.u8() + 1;
        input.skip(3 * colours);
        size = (colours == 2 ? (area.width() + 7) / 8 : area.width()) * area.height();
    }
    if (size < 12) {
        input.skip(size);
        return {area, 0, {}};
    }
    return {area, type & 3, input.bytes(compactLength(input))};
}

QList<FloorRectangle> takeApart(const Capture &capture)
{
    QList<FloorRectangle> rectangles;
    for (const devserver::ScreenMessage &message : capture.messages) {
        for (ByteReader input(message.data); !input.atEnd();) {
            input.skip(2);
            for (int left = input.u16(); left > 0; --left) {
                const QRect area = Encoding::readRectangle(input);
                const qint32 encoding = input.i32();
                if (encoding == VNCConst::ENCODING_TIGHT) {
                    rectangles += takeTightApart(area, input);
                } else if (encoding == VNCConst::ENCODING_COPYRECT) {
                    input.skip(4);
                    rectangles += {area, 0, {}};
                } else {
                    input.skip((4 * area.width() + (area.width() + 7) / 8) * area.height());
                }
            }
        }
    }
    return rectangles;
}

bool runFloor(const QList<FloorRectangle> &rectangles, QImage &scratch, QImage &frame)
{
    bool inflated = true;
    std::array<z_stream, 4> streams{};
    for (z_stream &stream : streams) {
        inflateInit(&stream);
        // The decoder does not work out the checksum either.
        inflateValidate(&stream, 0);
    }
    for (const auto &[area, number, deflated] : rectangles) {
        if (!deflated.isEmpty()) {
            z_stream &stream = streams[number];
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.data()));
            stream.avail_in = static_cast<uInt>(deflated.size());
            stream.next_out = scratch.bits();
            stream.avail_out = static_cast<uInt>(scratch.sizeInBytes());
            inflated = inflate(&stream, Z_SYNC_FLUSH) == Z_OK && inflated;
        }
        const auto *source = reinterpret_cast<const QRgb *>(scratch.constBits());
        for (int y = area.top(); y <= area.bottom(); ++y, source += area.width()) {
            std::memcpy(pixels::row(frame, y) + area.left(), source, area.width() * sizeof(QRgb));
        }
    }
    for (z_stream &stream : streams) {
        inflateEnd(&stream);
    }
    return inflated;
}

void screenShareAgainstFloor(benchmark::State &state)
{
    using Stopwatch = std::chrono::steady_clock;
    const Capture capture = Capture::load(u"tight32-1080p"_s);
    const QList<FloorRectangle> rectangles = takeApart(capture);
    QImage scratch = capture.picture.copy();
    QImage frame = capture.picture.copy();
    ManualClock clock;
    VNCClient client(clock);

    std::chrono::duration<double, std::milli> clientTime{};
    std::chrono::duration<double, std::milli> floorTime{};
    for ([[maybe_unused]] auto iteration : state) {
        client.connect(capture.settings);
        const auto start = Stopwatch::now();
        for (const auto &[data, incremental, updateIndex] : capture.messages) {
            client.vncData(data, incremental, updateIndex);
        }
        client.finishReading();
        const auto middle = Stopwatch::now();
        const bool inflated = runFloor(rectangles, scratch, frame);
        floorTime += Stopwatch::now() - middle;
        clientTime += middle - start;
        if (!inflated || client.screen()->screenData() != capture.picture) {
            state.SkipWithError("The share did not decode");
            return;
        }
    }
    state.counters["client_ms"] = {clientTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["floor_ms"] = {floorTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = clientTime / floorTime;
}

BENCHMARK(screenShareAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The recorded share's picture fitted to the client's window, as the tiles scale it, against Qt's own smooth
/// scaling of the whole picture, which averages too but can make no part of it by itself.
void fittedScalingAgainstQt(benchmark::State &state)
{
    using Stopwatch = std::chrono::steady_clock;
    const QImage picture = Capture::load(u"tight32-1080p"_s).picture;
    // What a window of 1024 x 768 shows of it.
    const QSize fitted(814, 458);
    const PictureScaler scaler(picture.size(), fitted);
    QImage target = pixels::make(fitted, QImage::Format_RGB32);
    std::chrono::duration<double, std::milli> scalerTime{};
    std::chrono::duration<double, std::milli> qtTime{};
    for ([[maybe_unused]] auto iteration : state) {
        const auto start = Stopwatch::now();
        scaler.scale(picture, target.rect(), target, QPoint());
        const auto middle = Stopwatch::now();
        const QImage qtScaled = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scalerTime += middle - start;
        qtTime += Stopwatch::now() - middle;
        benchmark::DoNotOptimize(qtScaled.constBits());
    }
    state.counters["scaler_ms"] = {scalerTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["qt_ms"] = {qtTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = scalerTime / qtTime;
}

BENCHMARK(fittedScalingAgainstQt)->Unit(benchmark::kMillisecond)->Iterations(50);

/// A fitted window's longest turn, from the arrival of a full image that grows the frame to the largest that
/// a share may have until the window shows it whole, against the same for a full image of the full-HD frame,
/// in the same run. A turn is one pass of the event loop and one frame of the window, drawn by Qt's software
/// renderer as the live share's benchmark draws it.
void fittedGrowthHoldAgainstOrdinaryUpdate(benchmark::State &state)
{
    using Stopwatch = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    // Far more than the largest frame takes; the case fails past it.
    constexpr int MAX_TURNS = 1000;
    const QSize fullHd(1920, 1080);
    const QSize largest(VNCConst::MAX_FRAME_SIDE, VNCConst::MAX_FRAME_SIDE);
    ManualClock clock;
    ImageViewerComponent viewer(clock);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(1024, 768);
    ScreenItem item(window.contentItem());
    item.setViewer(&viewer);
    window.show();
    // Shows `fullImage`, which gives the frame `size` and `colour`, fitted to `fitted` as the skin does once
    // the frame has its new size.
    const auto show = [&](const QByteArray &fullImage, QSize size, QRgb colour,
                          QSize fitted) -> std::optional<Milliseconds> {
        Milliseconds longest{};
        auto start = Stopwatch::now();
        viewer.vnc().vncData(fullImage, false, 1);
        for (int turn = 0; turn < MAX_TURNS; ++turn) {
            QCoreApplication::processEvents();
            if (viewer.vnc().screen()->screenData().size() == size) {
                item.setSize(fitted);
            }
            const QImage shown = window.grabWindow();
            longest = std::max<Milliseconds>(longest, Stopwatch::now() - start);
            if (shown.pixel(0, 0) == colour
                && shown.pixel(fitted.width() - 1, fitted.height() - 1) == colour) {
                return longest;
            }
            start = Stopwatch::now();
        }
        return std::optional<Milliseconds>();
    };
    // Each in a colour that the picture before it does not have; the grown frame as the hold case above has
    // it, its data on a zlib stream that starts afresh at each start.
    const QByteArray blue = rfbbytes::update({rfbbytes::fill({QPoint(), fullHd}, 0xFF00'00FF)});
    const QByteArray green = rfbbytes::update({rfbbytes::fill({QPoint(), fullHd}, 0xFF00'FF00)});
    const QByteArray grown =
        rfbbytes::update({rfbbytes::rectangle({QPoint(), largest}, VNCConst::ENCODING_DESKTOPSIZE),
                          floods::tightZeros({QPoint(), largest})});

    Milliseconds grownHold{};
    Milliseconds ordinaryHold{};
    for ([[maybe_unused]] auto iteration : state) {
        clock.advance(std::chrono::minutes(1));
        viewer.startViewer({fullHd});
        const bool shown = show(blue, fullHd, 0xFF00'00FF, {814, 458}).has_value();
        const auto ordinary = show(green, fullHd, 0xFF00'FF00, {814, 458});
        const auto grownTime = show(grown, largest, 0xFF00'0000, {458, 458});
        if (!shown || !ordinary || !grownTime) {
            state.SkipWithError("The window did not show the picture");
            return;
        }
        ordinaryHold = std::max(ordinaryHold, *ordinary);
        grownHold = std::max(grownHold, *grownTime);
    }
    state.counters["hold_ms"] = grownHold.count();
    state.counters["ordinary_ms"] = ordinaryHold.count();
    state.counters["ratio"] = grownHold / ordinaryHold;
}

BENCHMARK(fittedGrowthHoldAgainstOrdinaryUpdate)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Each flood on a share of 64 x 64, with the recovery that it leads to, against its ordinary twin. Each side
/// ends with a good update drawn, and starts from a fresh share with its opening image.
void floodAgainstTwin(benchmark::State &state)
{
    using Stopwatch = std::chrono::steady_clock;
    const floods::Flood &flood = floods::all()[state.range(0)];
    state.SetLabel(flood.name);
    const QByteArray opening = rfbbytes::update({rfbbytes::fill({QPoint(), floods::FRAME}, 0xFF0000FF)});
    const QByteArray good = rfbbytes::update({rfbbytes::fill({QPoint(), floods::FRAME}, 0xFF00FF00)});
    ManualClock clock;
    VNCClient client(clock);
    QObject::connect(&client, &VNCClient::fullImageWanted, &client,
                     [&] { client.vncData(opening, false, 1); });
    const auto play = [&](const QList<QByteArray> &messages) {
        clock.advance(std::chrono::minutes(1));
        client.connect({floods::FRAME});
        client.vncData(opening, false, 1);
        const auto start = Stopwatch::now();
        for (const QByteArray &message : messages) {
            client.vncData(message, true, 2);
        }
        client.vncData(good, true, 3);
        client.finishReading();
        const std::chrono::duration<double, std::micro> time = Stopwatch::now() - start;
        return time;
    };

    std::chrono::duration<double, std::micro> floodTime{};
    std::chrono::duration<double, std::micro> twinTime{};
    for ([[maybe_unused]] auto iteration : state) {
        floodTime += play(flood.messages);
        if (client.screen()->screenData().pixel(0, 0) != 0xFF00FF00) {
            state.SkipWithError("The good update did not show");
            return;
        }
        twinTime += play(flood.twin);
    }
    state.counters["flood_us"] = {floodTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["twin_us"] = {twinTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = floodTime / twinTime;
}

BENCHMARK(floodAgainstTwin)->DenseRange(0, 6)->Iterations(200);

/// Messages that once held the window, or were refused, each after the opening image of a full-HD share.
struct Hostile
{
    const char *name;
    QByteArray message;
    bool incremental = true;
};

QByteArray gradientFrame(QSize size, bool gradient)
{
    QByteArray pixels;
    pixels.reserve(3 * size.width() * size.height());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            pixels.append(char(x)).append(char(y)).append(char(x ^ y));
        }
    }
    return rfbbytes::update(
        {rfbbytes::rectangle({QPoint(), size}, VNCConst::ENCODING_TIGHT,
                             rfbbytes::hex(gradient ? "40 02" : "00") + rfbbytes::deflated(pixels))});
}

QList<Hostile> hostileMessages(const Capture &capture)
{
    using namespace rfbbytes;
    const QSize frame = capture.settings.frameSize;
    QByteArray lateJoin;
    for (const devserver::ScreenMessage &message : capture.messages) {
        lateJoin += message.data;
    }
    const QSize largest(VNCConst::MAX_FRAME_SIDE, VNCConst::MAX_FRAME_SIDE);
    const QByteArray grow = rectangle({QPoint(), largest}, VNCConst::ENCODING_DESKTOPSIZE);
    const int pointerSide = 1024;
    QByteArray cutText = hex("03 000000 00fd4c00") + QByteArray(16'600'000, 'a');
    // A tile of 255 sub-rectangles, the most that a few bytes of Hextile draw.
    const QByteArray denseTile = rectangle({0, 0, 16, 16}, VNCConst::ENCODING_HEXTILE,
                                           hex("0c 00ff0000 ff") + QByteArray(2 * 255, '\x11'));
    return {
        {"lateJoinOfTheWholeShare", wrapped(lateJoin), false},
        {"rawRectanglesOf1x1",
         update(QByteArrayList(65535, rectangle({5, 5, 1, 1}, VNCConst::ENCODING_RAW, hex("0000ff00"))))},
        {"copyRectsOf16x16",
         update(QByteArrayList(30000,
                               rectangle({0, 0, 16, 16}, VNCConst::ENCODING_COPYRECT, hex("0010 0000"))))},
        {"bells", QByteArray(140'000, VNCConst::SERVER_BELL)},
        {"wideTightZerosBehindColourMaps", hex("01 00 0000 0001 000000000000").repeated(31)
                                               + update({floods::tightZeros({0, 0, 65535, 3050})})},
        {"grownFrameOfTightZeros", update({rectangle({QPoint(), largest}, VNCConst::ENCODING_DESKTOPSIZE),
                                           floods::tightZeros({QPoint(), largest})})},
        {"jpegScanBomb", update({rectangle({QPoint(), frame}, VNCConst::ENCODING_TIGHT,
                                           hex("90") + withLength(samples::scanBomb(frame, 100)))})},
        {"largePointers",
         update(QByteArrayList(60, rectangle({0, 0, pointerSide, pointerSide}, VNCConst::ENCODING_XCURSOR,
                                             QByteArray(6 + 2 * pointerSide / 8 * pointerSide, '\xff'))))},
        {"hextileSubRectangles", wrapped(update(QByteArrayList(2000, denseTile)))},
        {"wrappedLongCutText", wrapped(cutText)},
        {"gradientFrame", gradientFrame(frame, true)},
        {"copyFilterFrame", gradientFrame(frame, false)},
        // A few bytes each that draw all of the largest frame, fresh memory that is written whole.
        {"grownFrameOfATightFill", update({grow, fill({QPoint(), largest}, 0xFF00'FF00)})},
        {"grownFrameOfRRE",
         update({grow, rectangle({QPoint(), largest}, VNCConst::ENCODING_RRE,
                                 hex("00000001 000000ff  0000ff00 0000 0000 2000 2000"))})},
        {"rreOfAMillionPoints",
         update(
             {rectangle({QPoint(), frame}, VNCConst::ENCODING_RRE,
                        hex("00100000 000000ff") + hex("0000ff00 0005 0005 0001 0001").repeated(1 << 20))})},
        {"grownFrameOfAJpeg", update({grow, rectangle({QPoint(), largest}, VNCConst::ENCODING_TIGHT,
                                                      hex("90") + jpeg(largest, 0xFF00'FF00))})},
        // A few bytes that leave the largest frame white but for a pixel, as a new size, as a flip back to
        // it, and shrunk from it again.
        {"grownFrameOfOnePixel", update({grow, fill({0, 0, 1, 1}, 0xFF00'FF00)})},
        {"grownFrameFlippedBack",
         update({grow, fill({0, 0, 1, 1}, 0xFF00'FF00)})
             + update({rectangle({0, 0, 64, 64}, VNCConst::ENCODING_DESKTOPSIZE),
                       rectangle({QPoint(), largest}, VNCConst::ENCODING_DESKTOPSIZE),
                       fill({0, 0, 1, 1}, 0xFF00'FF00)})},
        {"grownFrameShrunk", update({grow, fill({0, 0, 1, 1}, 0xFF00'FF00)})
                                 + update({rectangle({0, 0, 64, 64}, VNCConst::ENCODING_DESKTOPSIZE),
                                           fill({0, 0, 1, 1}, 0xFF00'FF00)})},
        // One row down, so that the copy overlaps itself from below.
        {"grownFrameCopiedOneRowDown",
         update({grow, rectangle({0, 1, largest.width(), largest.height() - 1}, VNCConst::ENCODING_COPYRECT,
                                 hex("0000 0000"))})},
    };
}

/// The longest that one turn of the event loop takes for the message, beginning with its arrival.
std::chrono::duration<double, std::milli> longestTurn(VNCClient &client, const Hostile &hostile)
{
    using Stopwatch = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> longest{};
    auto start = Stopwatch::now();
    client.vncData(hostile.message, hostile.incremental, 2);
    longest = Stopwatch::now() - start;
    while (client.isReading()) {
        start = Stopwatch::now();
        QCoreApplication::processEvents();
        longest = std::max<std::chrono::duration<double, std::milli>>(longest, Stopwatch::now() - start);
    }
    return longest;
}

/// How long each message holds the window at the most, against an ordinary full-HD frame update: the
/// recorded share's opening image, read in the same run.
void guiThreadHoldAgainstOrdinaryUpdate(benchmark::State &state)
{
    const Capture capture = Capture::load(u"tight32-1080p"_s);
    static const QList<Hostile> messages = hostileMessages(capture);
    const Hostile &hostile = messages[state.range(0)];
    const Hostile ordinary{"ordinary", capture.messages.first().data, false};
    state.SetLabel(hostile.name);
    ManualClock clock;
    VNCClient client(clock);
    std::chrono::duration<double, std::milli> hostileHold{};
    std::chrono::duration<double, std::milli> ordinaryHold{};
    for ([[maybe_unused]] auto iteration : state) {
        clock.advance(std::chrono::minutes(1));
        client.connect(capture.settings);
        ordinaryHold = std::max(ordinaryHold, longestTurn(client, ordinary));
        hostileHold = std::max(hostileHold, longestTurn(client, hostile));
    }
    state.counters["hold_ms"] = hostileHold.count();
    state.counters["ordinary_ms"] = ordinaryHold.count();
    state.counters["ratio"] = hostileHold / ordinaryHold;
}

BENCHMARK(guiThreadHoldAgainstOrdinaryUpdate)
    ->DenseRange(0, 19)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
