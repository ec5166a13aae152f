// Takes the first byte as the clip of a 64 x 64 frame that the rest, a JPEG, is decoded into, and the second
// as the box that the same JPEG is decoded to cover at the decoder's own scale.

#include "platform/device/JpegDecoder.h"

namespace {

constexpr int FRAME_SIDE = 64;
/// Enough for the seeds and for what the fuzzer makes of them, and few enough that each input is quick.
constexpr JpegDecoder::Limits LIMITS{.maxPixels = 512 * 512, .maxScans = 32};

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const QByteArrayView jpeg(data + 2, static_cast<qsizetype>(size - 2));
    JpegDecoder decoder(LIMITS);

    QImage frame(FRAME_SIDE, FRAME_SIDE, QImage::Format_RGB32);
    const int corner = data[0] % 16 * 4;
    const int side = data[0] / 16 * 4 + 1;
    const QRect shown = QRect(corner, corner / 2, side, side) & frame.rect();
    decoder.decodeInto(jpeg, {frame.bits(), frame.bytesPerLine(), shown});

    const QSize box(data[1] % 16 * 16, data[1] / 16 * 16);
    const JpegDecoder::Scaled scaled = decoder.decodeScaled(jpeg, box);
    using Outcome = JpegDecoder::Outcome;
    require(scaled.image.isNull()
            == (scaled.outcome != Outcome::Decoded && scaled.outcome != Outcome::Patched));
    return 0;
}
