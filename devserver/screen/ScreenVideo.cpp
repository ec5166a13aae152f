/*
 * Turns each picture into a frame of separately compressed blocks. The previous picture is kept,
 * so that between key frames a block that has not changed costs only an empty entry. Pictures must
 * therefore be encoded in playing order, with one encoder for each stream.
 */
#include "devserver/screen/ScreenVideo.h"

#include "platform/ByteWriter.h"

namespace devserver {

namespace {

constexpr int BLOCK_SIDE = 64;
/// A seek starts at a key frame.
constexpr int KEY_FRAME_INTERVAL = 10;
constexpr quint8 SCREEN_KEY_FRAME = 0x13;
constexpr quint8 SCREEN_INTER_FRAME = 0x23;

QByteArray blockPixels(const QImage &image, const QRect &block)
{
    QByteArray pixels;
    for (int y = block.top(); y <= block.bottom(); ++y) {
        // QImage pads its lines to four bytes, so only the block's own bytes are copied: 39 for a
        // block 13 pixels wide.
        pixels += QByteArrayView(image.constScanLine(y) + 3 * block.left(), 3 * block.width());
    }
    return pixels;
}

} // namespace

QByteArray zlibStream(const QByteArray &data)
{
    // qCompress puts the length before the stream.
    return qCompress(data, 1).mid(sizeof(quint32));
}

QByteArray ScreenVideo::encode(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_BGR888).mirrored();
    // Frames 0, 10, 20 and so on are key frames. A change of size forces one too, as the blocks
    // could not be compared.
    const bool isKeyFrame = m_frameCount++ % KEY_FRAME_INTERVAL == 0 || image.size() != m_previous.size();

    ByteWriter out;
    out.u8(isKeyFrame ? SCREEN_KEY_FRAME : SCREEN_INTER_FRAME);
    for (const int side : {image.width(), image.height()}) {
        // The block size takes the top four bits and the side the lower twelve, so 333 becomes
        // 0x314D.
        out.u16((BLOCK_SIDE / 16 - 1) << 12 | side);
    }
    for (int y = 0; y < image.height(); y += BLOCK_SIDE) {
        for (int x = 0; x < image.width(); x += BLOCK_SIDE) {
            // Blocks at the right and bottom edges are cut to the picture.
            const QRect block = QRect(x, y, BLOCK_SIDE, BLOCK_SIDE) & image.rect();
            const QByteArray pixels = blockPixels(image, block);
            const bool isUnchanged = !isKeyFrame && pixels == blockPixels(m_previous, block);
            const QByteArray packed = isUnchanged ? QByteArray() : zlibStream(pixels);
            out.u16(packed.size());
            out.bytes(packed);
        }
    }
    m_previous = image;
    return out.take();
}

} // namespace devserver
