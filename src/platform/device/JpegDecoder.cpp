#include "platform/device/JpegDecoder.h"

#include <QtEndian>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <vector>

namespace {

/// The decoder's own scales are eighths, from an eighth to the whole.
constexpr int SCALE_DENOMINATOR = 8;

/// Grey, colour, and CMYK or YCCK. Others have no agreed meaning, and each component adds two bytes a pixel
/// to what a progressive image holds while it is read.
constexpr int MAX_IMAGE_COMPONENTS = 4;

/// The byte order of `QImage::Format_RGB32`, with the fourth byte set to 0xff.
constexpr J_COLOR_SPACE RGB32_SPACE =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

QRgb cmykToRgb(const uchar *cmyk)
{
    // Images in CMYK come from Adobe's tools, which store every component inverted.
    const int black = cmyk[3];
    return qRgb(black * cmyk[0] / 255, black * cmyk[1] / 255, black * cmyk[2] / 255);
}

} // namespace

struct JpegDecoder::Session
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    Outcome failure = Outcome::Damaged;
    bool warned = false;
    Limits limits;
    /// One row as the decoder gives it, where it cannot go straight into the caller's rows.
    std::vector<uchar> line;

    explicit Session(Limits bounds);
    ~Session() { jpeg_destroy_decompress(&info); }
    Q_DISABLE_COPY_MOVE(Session)

    static Session &of(j_common_ptr info) { return *static_cast<Session *>(info->client_data); }
    [[noreturn]] void fail(Outcome outcome);

    /// Runs a step of the decoder's own calls, and gives how it failed, if it did. The decoder leaves a
    /// failing call by a long jump back to here, so that a step must hold nothing that needs destroying.
    template <typename Step>
    Outcome guarded(const Step &step);

    Outcome begin(QByteArrayView data);
    Outcome readRows(QRect clip, uchar *first, qsizetype bytesPerLine);
    void copyLine(uchar *target, int skipped, int width) const;
    Outcome finish(Outcome outcome);
};

JpegDecoder::Session::Session(Limits bounds)
    : limits(bounds)
{
    info.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr info) {
        of(info).fail(info->err->msg_code == JERR_OUT_OF_MEMORY ? Outcome::OutOfMemory : Outcome::Damaged);
    };
    errors.emit_message = [](j_common_ptr info, int level) {
        if (level < 0) {
            of(info).warned = true;
        }
    };
    progress.progress_monitor = [](j_common_ptr info) {
        // Called before each piece of a scan is read, so that the scan over the bound costs nothing.
        Session &session = of(info);
        if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > session.limits.maxScans) {
            session.fail(Outcome::TooManyScans);
        }
    };
    info.client_data = this;
    jpeg_create_decompress(&info);
    info.progress = &progress;
}

void JpegDecoder::Session::fail(Outcome outcome)
{
    failure = outcome;
    std::longjmp(failed, 1);
}

template <typename Step>
JpegDecoder::Outcome JpegDecoder::Session::guarded(const Step &step)
{
    failure = Outcome::Damaged;
    if (setjmp(failed) != 0) {
        return failure;
    }
    step();
    return Outcome::Decoded;
}

/// Reads the header, and refuses an image that is too large before anything is allocated for its pixels.
JpegDecoder::Outcome JpegDecoder::Session::begin(QByteArrayView data)
{
    warned = false;
    const Outcome read = guarded([&] {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&info, TRUE);
    });
    if (read != Outcome::Decoded) {
        return read;
    }
    if (info.num_components > MAX_IMAGE_COMPONENTS) {
        return Outcome::Damaged;
    }
    if (qint64{info.image_width} * info.image_height > limits.maxPixels) {
        return Outcome::TooLarge;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : RGB32_SPACE;
    return Outcome::Decoded;
}

/// Decodes the pixels of `clip`, which lies in the image at its output size, into rows whose first is that of
/// the whole image.
JpegDecoder::Outcome JpegDecoder::Session::readRows(QRect clip, uchar *first, qsizetype bytesPerLine)
{
    auto left = static_cast<JDIMENSION>(clip.left());
    auto width = static_cast<JDIMENSION>(clip.width());
    const Outcome started = guarded([&] {
        jpeg_start_decompress(&info);
        if (width < info.output_width) {
            // Widens the columns to whole blocks.
            jpeg_crop_scanline(&info, &left, &width);
        }
        jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(clip.top()));
    });
    if (started != Outcome::Decoded) {
        return started;
    }
    const int skipped = clip.left() - static_cast<int>(left);
    const bool straight =
        info.out_color_space == RGB32_SPACE && skipped == 0 && static_cast<int>(width) == clip.width();
    if (!straight) {
        line.resize(std::size_t{width} * static_cast<std::size_t>(info.output_components));
    }
    return guarded([&] {
        for (int y = clip.top(); y <= clip.bottom(); ++y) {
            uchar *target = first + y * bytesPerLine + clip.left() * qsizetype{sizeof(QRgb)};
            JSAMPROW row = straight ? target : line.data();
            if (jpeg_read_scanlines(&info, &row, 1) != 1) {
                fail(Outcome::Damaged); // only a source that waits for more bytes gives no row
            }
            if (!straight) {
                copyLine(target, skipped, clip.width());
            }
        }
    });
}

void JpegDecoder::Session::copyLine(uchar *target, int skipped, int width) const
{
    const auto components = static_cast<std::size_t>(info.output_components);
    const uchar *source = line.data() + static_cast<std::size_t>(skipped) * components;
    if (info.out_color_space == RGB32_SPACE) {
        std::memcpy(target, source, static_cast<std::size_t>(width) * sizeof(QRgb));
        return;
    }
    auto *pixels = reinterpret_cast<QRgb *>(target);
    for (int x = 0; x < width; ++x) {
        pixels[x] = cmykToRgb(source + static_cast<std::size_t>(x) * components);
    }
}

/// Leaves the decoder ready for the next image; the rest of this one is not read.
JpegDecoder::Outcome JpegDecoder::Session::finish(Outcome outcome)
{
    jpeg_abort_decompress(&info);
    return outcome == Outcome::Decoded && warned ? Outcome::Patched : outcome;
}

JpegDecoder::JpegDecoder(Limits limits)
    : m_session(std::make_unique<Session>(limits))
{
}

JpegDecoder::~JpegDecoder() = default;

std::optional<QSize> JpegDecoder::size(QByteArrayView data)
{
    const Outcome read = m_session->begin(data);
    const QSize size(static_cast<int>(m_session->info.image_width),
                     static_cast<int>(m_session->info.image_height));
    m_session->finish(read);
    if (read != Outcome::Decoded) {
        return std::nullopt;
    }
    return size;
}

JpegDecoder::Outcome JpegDecoder::decodeInto(QByteArrayView data, const Rows &rows)
{
    Outcome outcome = m_session->begin(data);
    if (outcome == Outcome::Decoded) {
        const QRect image(0, 0, static_cast<int>(m_session->info.image_width),
                          static_cast<int>(m_session->info.image_height));
        if (const QRect clip = rows.shown & image; !clip.isEmpty()) {
            outcome = m_session->readRows(clip, rows.first, rows.bytesPerLine);
        }
    }
    return m_session->finish(outcome);
}

JpegDecoder::Scaled JpegDecoder::decodeScaled(QByteArrayView data, QSize shown)
{
    Scaled scaled;
    scaled.outcome = m_session->begin(data);
    jpeg_decompress_struct &info = m_session->info;
    if (scaled.outcome == Outcome::Decoded) {
        info.scale_denom = SCALE_DENOMINATOR;
        info.scale_num = SCALE_DENOMINATOR;
        while (!shown.isEmpty() && info.scale_num > 1
               && qint64{info.image_width} * (info.scale_num - 1) >= qint64{shown.width()} * SCALE_DENOMINATOR
               && qint64{info.image_height} * (info.scale_num - 1)
                      >= qint64{shown.height()} * SCALE_DENOMINATOR) {
            --info.scale_num;
        }
        scaled.outcome = m_session->guarded([&] { jpeg_calc_output_dimensions(&info); });
    }
    if (scaled.outcome == Outcome::Decoded) {
        scaled.image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                              QImage::Format_RGB32);
        scaled.outcome = scaled.image.isNull() ? Outcome::OutOfMemory
                                               : m_session->readRows(scaled.image.rect(), scaled.image.bits(),
                                                                     scaled.image.bytesPerLine());
    }
    scaled.outcome = m_session->finish(scaled.outcome);
    if (scaled.outcome != Outcome::Decoded && scaled.outcome != Outcome::Patched) {
        scaled.image = {};
    }
    return scaled;
}
