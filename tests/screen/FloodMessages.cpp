/*
 * Builds screen messages that are small on the wire but ask for a huge area, a huge picture or a
 * huge number of commands. The helpers make single rectangles, which update() joins into messages
 * and smallestWrapped() may deflate. all() pairs each flood with its twin and keeps the list for
 * the whole run.
 */
#include "screen/FloodMessages.h"

#include "screen/RfbBytes.h"
#include "screen/rfb/VNCConst.h"

#include <zlib.h>

using namespace rfbbytes;

namespace floods {

namespace {

constexpr int LARGEST_SIDE = VNCConst::MAX_FRAME_SIDE;
const QRect LARGEST(0, 0, LARGEST_SIDE, LARGEST_SIDE);
const QRect FRAME_AREA(QPoint(), FRAME);

QByteArray rre(const QRect &area)
{
    // No subrectangles and one background pixel: eight bytes fill the area, whatever its size.
    return rectangle(area, VNCConst::ENCODING_RRE, hex("00000000 00ff0000"));
}

} // namespace

/// Deflated a piece at a time.
QByteArray tightZeros(const QRect &area)
{
    const QByteArray piece(1 << 20, 0);
    // Three bytes a pixel, so 64 x 64 gives 12288. The product is taken in 64 bits, as a side of
    // 27000 would already pass the range of int. Tight sends less than 12 bytes uncompressed, so
    // the area needs at least four pixels.
    qint64 left = 3 * qint64{area.width()} * area.height();
    QByteArray output;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (left > 0) {
        const qint64 size = std::min<qint64>(left, piece.size());
        left -= size;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.data()));
        stream.avail_in = static_cast<uInt>(size);
        // A full buffer may mean that more output is waiting, so deflate runs again until it
        // leaves some room.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            // The sync flush after the last piece brings out all pending output but does not end
            // the stream, as a Tight stream goes on from one rectangle to the next.
            deflate(&stream, left > 0 ? Z_NO_FLUSH : Z_SYNC_FLUSH);
            output.append(buffer.first(buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return rectangle(area, VNCConst::ENCODING_TIGHT, hex("00") + withLength(output));
}

namespace {

/// As small as zlib makes it, so that the flood is small on the wire.
QByteArray smallestWrapped(const QByteArray &message)
{
    return wrapped(message, 9);
}

QByteArray raw(const QRect &area)
{
    return rectangle(area, VNCConst::ENCODING_RAW, hex("00ff0000").repeated(area.width() * area.height()));
}

QByteArray cursorMoves(int count)
{
    return update(QByteArrayList(count, rectangle({1, 1, 0, 0}, VNCConst::ENCODING_CURSOR_POS)));
}

/// To `to` and back to the frame's size, four times.
QByteArray resizes(QSize to)
{
    QByteArrayList rectangles;
    // Each round ends at the frame's size, so the next one has to grow the screen again: eight
    // rectangles a message, 40 in the five messages of the flood.
    for (int i = 0; i < 4; ++i) {
        rectangles += {rectangle({QPoint(), to}, VNCConst::ENCODING_DESKTOPSIZE),
                       rectangle(FRAME_AREA, VNCConst::ENCODING_DESKTOPSIZE)};
    }
    return update(rectangles);
}

/// A progressive JPEG of 8 x 8 pixels whose header claims `size`.
QByteArray jpegClaiming(QSize size)
{
    return withLength(progressiveJpeg({8, 8}, qRgb(0, 255, 0), size));
}

QByteArray jpegs(int count, const QRect &area, const QByteArray &image)
{
    return update(QByteArrayList(count, rectangle(area, VNCConst::ENCODING_TIGHT, hex("90") + image)));
}

} // namespace

const QList<Flood> &all()
{
    // The largest square that Qt's image reader lets through.
    constexpr int LARGEST_JPEG_SIDE = 5792;
    const QRect largestJpeg(0, 0, LARGEST_JPEG_SIDE, LARGEST_JPEG_SIDE);
    // Each of these messages costs its own bytes, which their wrapping holds a thousand times over.
    constexpr int CURSOR_UPDATES = 8;
    // A bell is a single byte, so this makes 1,048,576 messages.
    constexpr qsizetype BELLS = 1 << 20;
    // The most that the 16-bit rectangle count of one update can hold; eight updates make 524,280
    // moves.
    constexpr int CURSOR_MOVES = 65535;
    static const QList<Flood> floods{
        {"rreOfTheLargestFrame",
         {update(QByteArrayList(4, rre(LARGEST)))},
         {update(QByteArrayList(4, rre(FRAME_AREA)))}},
        {"tightZerosOfTheLargestFrame", {update({tightZeros(LARGEST)})}, {update({tightZeros(FRAME_AREA)})}},
        {"wrappedBells",
         {smallestWrapped(QByteArray(BELLS, VNCConst::SERVER_BELL))},
         {smallestWrapped(update({raw(FRAME_AREA)}))}},
        {"wrappedCursorMoves",
         {smallestWrapped(cursorMoves(CURSOR_MOVES).repeated(CURSOR_UPDATES))},
         {smallestWrapped(update({raw(FRAME_AREA)}))}},
        {"resizesToTheLargestFrame", QByteArrayList(5, resizes(LARGEST.size())),
         QByteArrayList(5, resizes(FRAME / 2))},
        {"progressiveJpeg",
         {jpegs(1, largestJpeg, jpegClaiming(largestJpeg.size()))},
         {jpegs(1, FRAME_AREA, jpeg(FRAME, 0xFF00FF00))}},
        {"eightProgressiveJpegs",
         {jpegs(8, largestJpeg, jpegClaiming(largestJpeg.size()))},
         {jpegs(8, FRAME_AREA, jpeg(FRAME, 0xFF00FF00))}},
    };
    return floods;
}

} // namespace floods
