/*
 * Decodes a JPEG on a worker thread and hands over the image. `start` allocates the image and
 * queues the work, and `take` gives the result up once `isDone` holds. Both threads share one
 * `Decoding`, whose atomic flag tells when the rest of it may be read.
 */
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
    m_decoding = std::make_shared<Decoding>(std::move(data), pixels::make(shown, QImage::Format_RGB32));
    m_ticket = m_worker.run(
        [decoding = m_decoding, limits] {
            QImage &image = decoding->image;
            JpegDecoder decoder(limits);
            const JpegDecoder::Outcome outcome =
                decoder.decodeInto(decoding->data, {image.bits(), image.bytesPerLine(), image.rect()});
            // A damaged image that came to its end is drawn as far as it goes, as a viewer shows it.
            decoding->isDrawn =
                outcome == JpegDecoder::Outcome::Decoded || outcome == JpegDecoder::Outcome::Patched;
            // Set last, because `image` and `isDrawn` are plain members that the other thread may
            // read as soon as it sees this flag.
            decoding->isDone = true;
            return true;
        },
        [this](bool) { m_done(); });
}

QImage JpegJob::take()
{
    m_ticket.reset();
    // Leaves `m_decoding` null, so `isDone` holds again and a second call gives a null image.
    const std::shared_ptr<Decoding> decoding = std::exchange(m_decoding, nullptr);
    return decoding && decoding->isDrawn ? std::move(decoding->image) : QImage();
}
