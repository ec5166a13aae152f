// Writes the inputs that the screen fuzzer starts from into the given folder: the beginning of each recorded
// share, and hand-made shares that reach what no recording holds.

#include "screen/Capture.h"
#include "screen/RfbBytes.h"
#include "screen/ShareFuzzInput.h"
#include "screen/rfb/VNCConst.h"
#include "support/PictureSamples.h"

#include <QDataStream>
#include <QDir>

using namespace rfbbytes;
using namespace sharefuzz;
using namespace Qt::StringLiterals;

namespace {

/// Whole recordings would slow the fuzzer down to a few runs a second.
constexpr qsizetype RECORDED_BYTES = 8192;
constexpr QSize SMALL_SHARE(64, 64);
constexpr int BIG = VNCConst::MAX_FRAME_SIDE;

// One entry of the input, either a relayed message or a saved stream state. The defaults fit the
// incremental update that follows an opening image of index 1. For a STREAM_STATE entry
// updateIndex holds the number of the Tight stream instead.
struct Record
{
    quint8 kind = INCREMENTAL;
    qint32 updateIndex = 2;
    QByteArray bytes;
};

// Lays out one seed as a header of five bytes and then, for each record, nine bytes ahead of its
// payload. QDataStream writes big-endian by default, which is the order the input format asks for.
// The widths of the header fields must stay in step with readSettings, which takes two u16 and one
// u8.
QByteArray share(const VNCClient::Settings &settings, const QList<Record> &records)
{
    QByteArray input;
    QDataStream out(&input, QIODevice::WriteOnly);
    // The depth must be one of DEPTHS: for any other, settingsByte would get the index 4, which is
    // the Tight bit. A share of 16 bits with Tight has 1 | 4 = 5 in the low three bits.
    out << quint16(settings.frameSize.width()) << quint16(settings.frameSize.height())
        << settingsByte(settings);
    for (const Record &record : records) {
        out << record.kind << record.updateIndex << quint32(record.bytes.size());
        // Streaming the QByteArray with << would put a second length in front of the bytes, so
        // they go out raw behind the one written above.
        out.writeRawData(record.bytes.constData(), static_cast<int>(record.bytes.size()));
    }
    return input;
}

/// Tight pixels behind a control byte that says which stream and filter they take.
QByteArray tight(const QRect &area, const char *control, const QByteArray &data)
{
    // The control text may run on past its first byte, as in "70 01 02" with three colours behind
    // it for the palette filter. All of it stays plain, and only the pixel data is deflated.
    return rectangle(area, VNCConst::ENCODING_TIGHT, hex(control) + deflated(data));
}

// Makes one seed of each recording, named after it: the saved Tight streams first, then as many
// messages as the byte limit lets in.
QList<std::pair<QString, QByteArray>> recordedShares()
{
    QList<std::pair<QString, QByteArray>> seeds;
    for (const QString &name : Capture::names()) {
        const Capture capture = Capture::load(name);
        QList<Record> records;
        // The states go ahead of the messages, as pixels in those messages may continue a stream
        // that began before the recording. Streams without a saved state get no record.
        for (size_t stream = 0; stream < capture.tightStatus.size(); ++stream) {
            if (capture.tightStatus[stream]) {
                records.append({STREAM_STATE, qint32(stream), *capture.tightStatus[stream]});
            }
        }
        // Only message bytes count towards the limit, not the stream states. With messages of 5000
        // and 6000 bytes the first goes in whole and the second is cut to 3192, after which the
        // rest is negative and the loop ends.
        qsizetype left = RECORDED_BYTES;
        for (const auto &[data, incremental, updateIndex] : capture.messages) {
            if (left <= 0) {
                break;
            }
            // The check above keeps the count given to first() positive. A cut message is recorded
            // with its shortened length, so the records remain well formed even where a rectangle
            // breaks off.
            records.append({incremental ? INCREMENTAL : FULL_IMAGE, updateIndex,
                            data.first(std::min(left, data.size()))});
            left -= data.size();
        }
        seeds.append({name, share(capture.settings, records)});
    }
    return seeds;
}

// Builds shares whose few bytes ask for much work, or that take rare paths through the client. The
// names become file names, so each must differ from the others and from those of the recordings.
QList<std::pair<QString, QByteArray>> madeShares()
{
    const VNCClient::Settings plain{SMALL_SHARE, 32, false};
    const VNCClient::Settings withTight{SMALL_SHARE, 32, true};
    const QRect huge(0, 0, BIG, BIG);
    const QRect inside(8, 8, 16, 16);
    const QByteArray white = update({fill({{0, 0}, SMALL_SHARE}, qRgb(255, 255, 255))});
    const auto opening = [&](const QByteArray &message) { return Record{FULL_IMAGE, 1, message}; };

    // Three bytes for each of the 256 pixels, 768 in all. The seed of 16 bits a pixel takes the
    // first 512 of them, two for each pixel.
    QByteArray gradient;
    for (int i = 0; i < inside.width() * inside.height(); ++i) {
        gradient.append(char(i)).append(char(i / 3)).append(char(255 - i));
    }
    QByteArray tooMany;
    for (int i = 0; i < 5; ++i) {
        tooMany.append(fill(huge, qRgb(i, i, i)));
    }
    // 65535 is the largest count of rectangles that the 16-bit field of an update can hold. A
    // pointer position has no payload, so the repeated headers compress well.
    QList<QByteArray> pointerMoves(65535, rectangle({1, 1, 0, 0}, VNCConst::ENCODING_CURSOR_POS));
    QByteArray storm;
    // Eight changes of size in a single message, from the small frame to the largest and back four
    // times over.
    for (int i = 0; i < 4; ++i) {
        storm += update({rectangle(huge, VNCConst::ENCODING_DESKTOPSIZE),
                         rectangle({{0, 0}, SMALL_SHARE}, VNCConst::ENCODING_DESKTOPSIZE)});
    }
    const QByteArray smallJpeg = progressiveJpeg(inside.size(), qRgb(0, 139, 139), inside.size());

    // In "rre" the second sub-rectangle starts at x = 2 and is 16 wide, so it sticks out of its 16
    // pixel area by two. "bells-wrapped" is compressed in the seed itself, while "bells-to-wrap"
    // leaves that to the harness. "held-then-several-in-one" puts updates 2 and 3 ahead of the
    // full image 1. In "recovery" the byte ff breaks the stream, and a full image mends it.
    // "late-four-streams" loads all four streams, draws from stream 3, and later resets all four
    // with the low bits of 0f.
    return {
        {u"rre-huge"_s,
         share(plain,
               {opening(update({rectangle(huge, VNCConst::ENCODING_RRE, hex("00000000 ffffffff"))}))})},
        {u"rre"_s,
         share(plain, {opening(update({rectangle(inside, VNCConst::ENCODING_RRE,
                                                 hex("00000002 ffffffff 00ff0000 0000 0000 0004 0004"
                                                     "0000ff00 0002 0002 0010 0001"))}))})},
        {u"tight-copy-huge-zeros"_s,
         share(withTight, {opening(update({tight({0, 0, BIG, 64}, "40 00", QByteArray(BIG * 64 * 3, '\0'))})),
                           opening(update({tight(huge, "40 00", QByteArray(64, '\0'))}))})},
        {u"tight-gradient"_s,
         share(withTight, {opening(white), {INCREMENTAL, 2, update({tight(inside, "60 02", gradient)})}})},
        {u"tight-gradient-16"_s,
         share({SMALL_SHARE, 16, true}, {opening(update({tight(inside, "40 02", gradient.first(512))}))})},
        {u"tight-palette"_s,
         share(withTight,
               {opening(update({tight(inside, "70 01 02 ff0000 00ff00 0000ff", QByteArray(256, '\1'))}))})},
        {u"budget"_s, share(withTight, {opening(white), {INCREMENTAL, 2, update({tooMany})}})},
        {u"bells-wrapped"_s,
         share(plain, {opening(white), {INCREMENTAL, 2, wrapped(QByteArray(1 << 20, '\2'))}})},
        {u"bells-to-wrap"_s,
         share(plain, {opening(white), {INCREMENTAL | WRAPPED, 2, QByteArray(4096, '\2')}})},
        {u"pointer-moves-wrapped"_s,
         share(plain, {opening(white), {INCREMENTAL, 2, wrapped(update(pointerMoves))}})},
        {u"resize-storm"_s, share(withTight, {opening(white), {INCREMENTAL, 2, storm}})},
        {u"jpeg-progressive"_s,
         share(withTight,
               {opening(white),
                {INCREMENTAL, 2,
                 update({rectangle(inside, VNCConst::ENCODING_TIGHT, hex("90") + withLength(smallJpeg))})}})},
        {u"jpeg-baseline-then-fill"_s,
         share(withTight, {opening(white),
                           {INCREMENTAL, 2,
                            update({rectangle(inside, VNCConst::ENCODING_TIGHT,
                                              hex("90")
                                                  + withLength(samples::encode(samples::ramps(inside.size()),
                                                                               samples::Kind::Baseline))),
                                    fill(inside, qRgb(9, 8, 7))})}})},
        {u"jpeg-scan-bomb"_s,
         share(withTight,
               {opening(white),
                {INCREMENTAL, 2,
                 update({rectangle({{0, 0}, SMALL_SHARE}, VNCConst::ENCODING_TIGHT,
                                   hex("90") + withLength(samples::scanBomb(SMALL_SHARE, 80)))})}})},
        {u"held-then-several-in-one"_s, share(plain, {{INCREMENTAL, 2, update({fill(inside, qRgb(1, 1, 1))})},
                                                      {INCREMENTAL, 3, hex("02")},
                                                      opening(white),
                                                      {INCREMENTAL, 4,
                                                       hex("02 02") + hex("01 00 0000 0001 000000000000")
                                                           + update({fill(inside, qRgb(2, 2, 2))})
                                                           + update({fill(inside, qRgb(3, 3, 3))})}})},
        {u"jpeg-progressive-huge"_s,
         share(withTight, {opening(white),
                           {INCREMENTAL, 2,
                            update({rectangle({0, 0, 5792, 5792}, VNCConst::ENCODING_TIGHT,
                                              hex("90")
                                                  + withLength(progressiveJpeg(
                                                      inside.size(), qRgb(0, 139, 139), {5792, 5792})))})}})},
        {u"recovery"_s, share(withTight, {opening(white),
                                          {INCREMENTAL, 2, hex("ff")},
                                          {FULL_IMAGE, 1, white},
                                          {INCREMENTAL, 2, hex("ff")},
                                          {FULL_IMAGE | AFTER_A_WHILE, 1, white},
                                          {INCREMENTAL, 2, update({fill(inside, qRgb(1, 2, 3))})}})},
        {u"late-four-streams"_s,
         share(withTight, {{STREAM_STATE, 0, QByteArray(64, 'a')},
                           {STREAM_STATE, 1, QByteArray(64, 'b')},
                           {STREAM_STATE, 2, QByteArray(64, 'c')},
                           {STREAM_STATE, 3, QByteArray(64, 'd')},
                           {INCREMENTAL, 7, update({tight(inside, "30", QByteArray(768, 'd'))})},
                           opening(white),
                           {INCREMENTAL, 8, update({tight(inside, "0f", QByteArray(768, 'e'))})}})},
    };
}

} // namespace

int main(int argc, char **argv)
{
    const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
    // Creates the folder itself along with any missing parents.
    folder.mkpath(u"."_s);
    for (const auto &[name, bytes] : recordedShares() + madeShares()) {
        QFile file(folder.filePath(name));
        // The first failure ends the run, and the seeds written before it stay in the folder.
        // Opening for writing empties a file of the same name, so a second run replaces the seeds
        // of the first.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0) {
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
