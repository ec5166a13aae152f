/*
 * Decodes a rectangle as a row-by-row grid of tiles, each a chain of steps that starts with a mask
 * byte. The mask tells which parts follow: raw pixels, or colours and sub-rectangles over a filled
 * background. The current tile, its mask and the two colours are members that the steps share, so
 * one rectangle must be finished before another starts.
 */
#include "screen/encoding/EncodingHextile.h"

#include "platform/ByteReader.h"
#include "screen/pixelformats/RFBPixelFormat.h"
#include "screen/rfb/MessageBudget.h"
#include "screen/rfb/RFBReaderListener.h"

#include <stdexcept>

namespace {

constexpr int TILE_SIDE = 16;

constexpr quint8 MASK_SUBENCTYPE_RAW = 1;
constexpr quint8 MASK_SUBENCTYPE_BACKGROUND = 2;
constexpr quint8 MASK_SUBENCTYPE_FOREGROUND = 4;
constexpr quint8 MASK_SUBENCTYPE_HASSUBRECT = 8;
constexpr quint8 MASK_SUBENCTYPE_SUBCOLORED = 16;

} // namespace

ReaderStep EncodingHextile::getReader(const QRect &rectangle)
{
    if (rectangle.isEmpty()) {
        return {};
    }
    // No server sends one. Its tiles are read a step each, so that reading past the part outside would cost
    // a step a tile for nothing shown, and would take what follows as tiles for as long as it goes on.
    if (admit(rectangle) != rectangle) {
        throw std::runtime_error("The rectangle reaches outside the frame");
    }
    m_rectangle = rectangle;
    // Colours carry over from tile to tile, since a tile may leave them out, but not from one
    // rectangle to the next.
    m_colorBackground = 0;
    m_colorForeground = 0;
    return startTile(rectangle.topLeft());
}

ReaderStep EncodingHextile::startTile(QPoint position)
{
    // Tiles at the right and bottom edges are cut short: a 40 by 20 rectangle has columns 16, 16
    // and 8 wide, and rows 16 and 4 high.
    m_tile = QRect(position, QSize(TILE_SIDE, TILE_SIDE)) & m_rectangle;
    return {"readTileHeader", 1, [this](ByteReader &input) { return readTileHeader(input); }};
}

ReaderStep EncodingHextile::nextTile()
{
    if (m_tile.right() < m_rectangle.right()) {
        return startTile({m_tile.left() + TILE_SIDE, m_tile.top()});
    }
    if (m_tile.bottom() < m_rectangle.bottom()) {
        return startTile({m_rectangle.left(), m_tile.top() + TILE_SIDE});
    }
    return {};
}

ReaderStep EncodingHextile::readTileHeader(ByteReader &input)
{
    m_mask = input.u8();
    if (!takePart(MASK_SUBENCTYPE_RAW)) {
        return continueTile();
    }
    // Raw pixels make up the whole tile, so the mask's other bits are ignored and the colours stay
    // as they were.
    return {"readRawTile", pixelFormat().getPixelsDataSize(m_tile.size()), [this](ByteReader &data) {
                drawInside(m_tile, m_tile, pixelFormat(), data);
                return nextTile();
            }};
}

ReaderStep EncodingHextile::continueTile()
{
    // Runs again after each colour is read. With mask 14 it reads the background (12 left), then
    // the foreground (8 left), then fills the tile and goes on to the sub-rectangles.
    if (takePart(MASK_SUBENCTYPE_BACKGROUND)) {
        return colourStep("readBackgroundColor", m_colorBackground);
    }
    if (takePart(MASK_SUBENCTYPE_FOREGROUND)) {
        return colourStep("readForegroundColor", m_colorForeground);
    }
    // The fill comes before the sub-rectangles, which are drawn over it. Its pixels were charged
    // when getReader admitted the rectangle.
    listener().onUpdateFillRectangle(m_tile, m_colorBackground);
    if (takePart(MASK_SUBENCTYPE_HASSUBRECT)) {
        return {"readSubRectNumber", 1, [this](ByteReader &input) { return readSubRectNumber(input); }};
    }
    return nextTile();
}

ReaderStep EncodingHextile::colourStep(const char *name, QRgb &colour)
{
    // The reference is to a member of this decoder, so it stays valid while the step waits for its
    // bytes.
    return {name, pixelFormat().getPixelDataSize(), [this, &colour](ByteReader &input) {
                colour = pixelFormat().readPixel(input);
                return continueTile();
            }};
}

ReaderStep EncodingHextile::readSubRectNumber(ByteReader &input)
{
    const int count = input.u8();
    if (count == 0) {
        // The tile has ended, and the next one follows.
        throw InStepFailure("Subrect number can't be 0", nextTile());
    }
    const bool coloured = takePart(MASK_SUBENCTYPE_SUBCOLORED);
    // Position and size take a byte each: 10 coloured sub-rectangles with 4-byte pixels need 60
    // bytes.
    const qint64 subRectSize = 2 + (coloured ? pixelFormat().getPixelDataSize() : 0);
    return {"readSubRectData", count * subRectSize, [this, count, coloured](ByteReader &data) {
                for (int i = 0; i < count; ++i) {
                    readSubRect(data, coloured);
                }
                return nextTile();
            }};
}

void EncodingHextile::readSubRect(ByteReader &input, bool coloured)
{
    const QRgb colour = coloured ? pixelFormat().readPixel(input) : m_colorForeground;
    const int position = input.u8();
    const int size = input.u8();
    // The high four bits are x and width, the low four y and height, with sizes stored less one:
    // position 0x35 and size 0x21 give a 3 by 2 area at 3, 5 in the tile.
    const QRect subRect(m_tile.x() + (position >> 4), m_tile.y() + (position & 15), (size >> 4) + 1,
                        (size & 15) + 1);
    // Reading one costs about what a step does, inside the frame or not.
    budget().spend(MessageBudget::PIXELS_PER_STEP / 4);
    if (const QRect inside = admit(subRect); !inside.isEmpty()) {
        listener().onUpdateFillRectangle(inside, colour);
    }
}

bool EncodingHextile::takePart(quint8 part)
{
    const bool present = (m_mask & part) != 0;
    // Clearing the bit is what moves continueTile on; left set, the same colour would be read
    // again and again.
    m_mask &= ~part;
    return present;
}
