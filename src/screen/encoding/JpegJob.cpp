#include "screen/encoding/JpegJob.h"

#include "screen/pixelformats/Pixels.h"

#include <QPromise>
#include <QThreadPool>

JpegJob::JpegJob(std::function<void()> done)
{
    QObject::connect(&m_watcher, &QFutureWatcher<void>::finished, &m_watcher, std::move(done));
}

JpegJob::~JpegJob() = default;

void JpegJob::start(QByteArray data, QSize shown, JpegDecoder::Limits limits)
{
    m_decoding =
        std::make_shared<Decoding>(Decoding{std::move(data), pixels::make(shown, QImage::Format_RGB32)});
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_future = promise->future();
    m_watcher.setFuture(m_future);
    QThreadPool::globalInstance()->start([decoding = m_decoding, promise, limits] {
        QImage &image = decoding->image;
        JpegDecoder decoder(limits);
        decoding->outcome =
            decoder.decodeInto(decoding->data, {image.bits(), image.bytesPerLine(), image.rect()});
        promise->finish();
    });
}

QImage JpegJob::take()
{
    const std::shared_ptr<Decoding> decoding = std::exchange(m_decoding, nullptr);
    if (!decoding) {
        return {};
    }
    // A damaged image that came to its end is drawn as far as it goes, as a viewer shows it.
    const bool drawn = decoding->outcome == JpegDecoder::Outcome::Decoded
                       || decoding->outcome == JpegDecoder::Outcome::Patched;
    return drawn ? std::move(decoding->image) : QImage();
}
