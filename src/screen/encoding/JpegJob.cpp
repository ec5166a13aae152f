#include "screen/encoding/JpegJob.h"

#include "screen/pixelformats/Pixels.h"

using namespace Qt::StringLiterals;

JpegJob::JpegJob(std::function<void()> done)
    : m_done(std::move(done))
    , m_worker(u"Screen JPEG"_s)
{
}

void JpegJob::start(QByteArray data, QSize shown, JpegDecoder::Limits limits)
{
    m_decoded.reset();
    m_decoding = m_worker.run(
        [data = std::move(data), image = pixels::make(shown, QImage::Format_RGB32), limits]() mutable {
            JpegDecoder decoder(limits);
            const JpegDecoder::Outcome outcome =
                decoder.decodeInto(data, {image.bits(), image.bytesPerLine(), image.rect()});
            // A damaged image that came to its end is drawn as far as it goes, as a viewer shows it.
            const bool drawn =
                outcome == JpegDecoder::Outcome::Decoded || outcome == JpegDecoder::Outcome::Patched;
            return drawn ? std::move(image) : QImage();
        },
        [this](const QImage &decoded) {
            m_decoded = decoded;
            m_done();
        });
}

QImage JpegJob::take()
{
    m_decoding.reset();
    return std::exchange(m_decoded, std::nullopt).value_or(QImage());
}
