/*
 * Records a series of pictures as framebuffer updates that hold only what changed. add() compares
 * a picture with the one before it, tile by tile, and writeRectangle() compresses each changed
 * area. All areas pass through one zlib stream that lives as long as the recorder, so they can be
 * decoded only in order from the first.
 */
#include "devserver/demo/studio/TightRecorder.h"

namespace devserver {

namespace {

constexpr int TILE_SIDE = 32;
constexpr quint8 FRAMEBUFFER_UPDATE = 0;
constexpr quint32 TIGHT_ENCODING = 7;
constexpr quint8 UNFILTERED_ON_FIRST_STREAM = 0;

// Seven bits go in each of the first two bytes, lowest first, with the high bit set if more
// follow; a third byte takes eight. 10,000 becomes 0x90 0x4E, and the largest length is 4,194,303.
void writeCompactLength(ByteWriter &out, qsizetype length)
{
    for (int i = 0; i < 2 && length > 0x7F; ++i, length >>= 7) {
        out.u8(0x80 | (length & 0x7F));
    }
    out.u8(length);
}

} // namespace

TightRecorder::TightRecorder()
{
    // The stream's zeroed members make zlib use its own allocator.
    deflateInit(&m_stream, Z_BEST_SPEED);
}

TightRecorder::~TightRecorder()
{
    deflateEnd(&m_stream);
}

void TightRecorder::add(const QImage &picture)
{
    // Tight sends three bytes for such a pixel, which is this format's layout.
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    const QList<QRect> areas = changedAreas(image);
    ByteWriter update;
    update.u8(FRAMEBUFFER_UPDATE);
    update.u8(0);
    // The count precedes the rectangles, so the areas are found first. An unchanged picture still
    // makes an update, with none.
    update.u16(areas.size());
    for (const QRect &area : areas) {
        writeRectangle(update, image, area);
    }
    const QByteArray message = update.take();

    // The first picture is marked 0 and later ones 1; the index starts at 1.
    m_file.u8(m_previous.isNull() ? 0 : 1);
    m_file.u32(++m_updateIndex);
    m_file.u32(message.size());
    m_file.bytes(message);
    m_previous = image;
}

/// In each row of tiles, the span from the first that differs to the last.
QList<QRect> TightRecorder::changedAreas(const QImage &image) const
{
    QList<QRect> areas;
    for (int y = 0; y < image.height(); y += TILE_SIDE) {
        QRect span;
        for (int x = 0; x < image.width(); x += TILE_SIDE) {
            const QRect tile = QRect(x, y, TILE_SIDE, TILE_SIDE) & image.rect();
            if (m_previous.isNull() || image.copy(tile) != m_previous.copy(tile)) {
                // Unchanged tiles in between are included: if the tiles at x = 32 and x = 128
                // differ, the area is 128 pixels wide.
                span |= tile;
            }
        }
        if (!span.isEmpty()) {
            areas.append(span);
        }
    }
    return areas;
}

void TightRecorder::writeRectangle(ByteWriter &out, const QImage &image, const QRect &area)
{
    QByteArray pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Rows are copied singly because QImage pads its scan lines to four bytes.
        pixels += QByteArrayView(image.constScanLine(y) + 3 * area.left(), 3 * area.width());
    }
    QByteArray packed(2 * pixels.size(), Qt::Uninitialized);
    m_stream.next_in = reinterpret_cast<Bytef *>(pixels.data());
    m_stream.avail_in = pixels.size();
    m_stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    m_stream.avail_out = packed.size();
    // The sync flush brings out all of this rectangle's data, yet keeps the stream's history for
    // the next one.
    deflate(&m_stream, Z_SYNC_FLUSH);
    packed.chop(m_stream.avail_out);

    for (const int number : {area.x(), area.y(), area.width(), area.height()}) {
        out.u16(number);
    }
    out.u32(TIGHT_ENCODING);
    out.u8(UNFILTERED_ON_FIRST_STREAM);
    writeCompactLength(out, packed.size());
    out.bytes(packed);
}

} // namespace devserver
