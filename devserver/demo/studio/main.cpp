// Makes one of the demo's files from its sources: demo-studio SOURCE_FOLDER OUTPUT_FILE

#include "devserver/demo/Footage.h"
#include "devserver/demo/Script.h"
#include "devserver/demo/studio/Drawing.h"
#include "devserver/demo/studio/TightRecorder.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryFile>

#include <iostream>

using namespace Qt::StringLiterals;
using namespace devserver;
using Seconds = Drawing::Seconds;

namespace {

/// The only rate at which espeak-ng speaks.
constexpr int SPEECH_RATE = 22'050;
// speak() cuts this many bytes from the front of espeak-ng's output to reach the samples.
constexpr qsizetype WAV_HEADER_SIZE = 44;
// The mean size of the 16-bit samples in one camera frame at which the mouth is fully open.
constexpr double OPEN_MOUTH_LEVEL = 3000;
constexpr double SHUT_MOUTH_SCALE = 0.15;
// 12.5 pictures a second, and 25 for the movie below.
constexpr Seconds CAMERA_FRAME_TIME(0.08);
constexpr Seconds MOVIE_FRAME_TIME(0.04);

using Samples = std::vector<qint16>;

/// espeak-ng opens the sound system even when it only writes to standard output, and the sound library then
/// starts a sound server for the user, which keeps its files in the home. A server that is not there keeps
/// the speech off the speakers and the home untouched.
QProcessEnvironment speechEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PULSE_SERVER"_s, u"unix:/nonexistent"_s);
    return environment;
}

// Waits for the process as long as it takes and returns what it printed. Closing its input first
// tells a program that reads from there, as ffmpeg does in film(), that no more will come. A
// program that could not be started fails the wait and is reported like one that exits with an
// error.
QByteArray outputOf(QProcess &process)
{
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        throw std::runtime_error(process.program().toStdString()
                                 + " failed: " + process.readAllStandardError().toStdString());
    }
    return process.readAllStandardOutput();
}

void writeFile(QFile &file, QByteArrayView bytes)
{
    // The flush brings out write errors that buffering would hide, and puts the bytes in the file
    // before another program opens it by name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) < 0 || !file.flush()) {
        throw std::runtime_error("Cannot write " + file.fileName().toStdString());
    }
}

/// Has ffmpeg encode the pictures, with the sound and the codecs that `options` name.
void film(const QString &output, Seconds duration, Seconds frameTime, const QStringList &options,
          const std::function<QImage(Seconds)> &pictureAt)
{
    // One picture is drawn just to learn the size. The raw video has no frame headers, so all
    // later pictures must have the same size.
    const QSize size = pictureAt({}).size();
    const QString input =
        u"-v error -y -f rawvideo -pixel_format rgb32 -video_size %1x%2 -framerate %3 -i -"_s;
    QProcess ffmpeg;
    // The input options are split before the others are appended, so a file name with spaces stays
    // one argument. "-shortest" ends the film with the pictures where the sound would go on, as
    // the movie's generated chimes do.
    ffmpeg.start(u"ffmpeg"_s,
                 input.arg(size.width()).arg(size.height()).arg(1 / frameTime.count()).split(u' ') + options
                     << u"-shortest"_s << output);
    for (int frame = 0; frame * frameTime < duration; ++frame) {
        // The time is derived from the frame number rather than summed up, so rounding errors do
        // not accumulate.
        const QImage picture = pictureAt(frame * frameTime);
        ffmpeg.write(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
        // Each picture is handed over before the next is drawn, which keeps the film from piling
        // up in memory. If ffmpeg dies, the wait fails and the loop ends; outputOf() then reports
        // the error.
        while (ffmpeg.bytesToWrite() > 0 && ffmpeg.waitForBytesWritten(-1)) {
        }
    }
    outputOf(ffmpeg);
}

size_t sampleAt(Seconds time)
{
    // Half a second is sample 11,025.
    return static_cast<size_t>(time.count() * SPEECH_RATE);
}

/// The sound of the whole show, with each "say" line at its time.
Samples speak(const Script &lines)
{
    Samples track;
    for (const ScriptLine &line : lines) {
        if (line.verb != "say"_L1) {
            continue;
        }
        // The track ends where the last speech ended, so a track longer than this line's start
        // means that two lines overlap.
        if (track.size() > sampleAt(line.time)) {
            throw std::runtime_error("The presenter is still speaking at: " + line.text(0).toStdString());
        }
        QProcess espeak;
        espeak.setProcessEnvironment(speechEnvironment());
        espeak.start(u"espeak-ng"_s, u"--stdout -v en-gb+f3 -s 165"_s.split(u' ') << line.text(0));
        const QByteArray sound = outputOf(espeak).mid(WAV_HEADER_SIZE);
        const size_t count = sound.size() / sizeof(qint16);
        // Growing the track fills the gap since the last line with zeros, which are silence. A
        // line at 2 s has its first sample at 44,100.
        track.resize(sampleAt(line.time) + count);
        std::memcpy(&track[sampleAt(line.time)], sound.data(), count * sizeof(qint16));
    }
    // The script's last line marks the end of the show; the track is padded or cut to it.
    // script::parse() never returns an empty script, so there is a last line.
    track.resize(sampleAt(lines.last().time));
    return track;
}

// Opens the mouth by the mean loudness of the camera frame that starts at `time`. A mean of 1,500
// gives 0.5, while silence gives the lower limit of 0.15.
double mouthScale(const Samples &track, Seconds time)
{
    const size_t end = std::min(sampleAt(time + CAMERA_FRAME_TIME), track.size());
    double sum = 0;
    for (size_t i = sampleAt(time); i < end; ++i) {
        sum += std::abs(track[i]);
    }
    // The sum is divided by a whole frame's samples even where the track ends sooner, so the
    // missing part counts as silence.
    const double level = sum / static_cast<double>(sampleAt(CAMERA_FRAME_TIME));
    return std::clamp(level / OPEN_MOUTH_LEVEL, SHUT_MOUTH_SCALE, 1.0);
}

void filmPresenter(const QDir &sources, const QString &output)
{
    const Script lines = script::parse(QString::fromUtf8(footage::read(sources.filePath(u"script.txt"_s))));
    const Samples track = speak(lines);
    QTemporaryFile sound;
    // This must come before the options are put together, since a QTemporaryFile has no name until
    // it is opened.
    writeFile(sound, {reinterpret_cast<const char *>(track.data()), std::ssize(track) * 2});

    // With voice detection the pauses take so few bytes that the client sees her fall silent.
    const QStringList options = u"-f s16le -ar %1 -i"_s.arg(SPEECH_RATE).split(u' ')
                                << sound.fileName()
                                << u"-c:a libspeex -ar 16000 -vad 1 -c:v flv -q:v 3 -g 12"_s.split(u' ');
    Drawing presenter(sources.filePath(u"art/presenter.svg"_s));
    film(output, lines.last().time, CAMERA_FRAME_TIME, options, [&](Seconds time) {
        // The transform goes into the document before frameAt() renders it, so mouth and picture
        // belong to the same moment.
        presenter.setTransform(u"mouth"_s, u"scale(1 %1)"_s.arg(mouthScale(track, time)));
        return presenter.frameAt(time);
    });
}

void filmMovie(const QDir &sources, const QString &output)
{
    // Soft chimes, two a second, that wander over a major chord.
    const QString options =
        u"-f lavfi -i aevalsrc='0.06*exp(-7*mod(t,0.5))*sin(2*PI*110*(4+mod(3*floor(2*t),5))*t)' "
        "-c:a aac -c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p -g 25"_s;
    Drawing movie(sources.filePath(u"art/movie.svg"_s));
    // The options are split at spaces, so the sound's formula must not contain one. No shell is
    // involved: the quotes reach ffmpeg, where they keep the formula's commas from parting
    // filters.
    film(output, movie.duration(), MOVIE_FRAME_TIME, options.split(u' '),
         [&movie](Seconds time) { return movie.frameAt(time); });
}

void recordDesktop(const QDir &sources, const QString &output)
{
    Drawing desktop(sources.filePath(u"art/desktop.svg"_s));
    TightRecorder recorder;
    for (Seconds time{}; time < desktop.duration(); time += footage::DESKTOP_FRAME_TIME) {
        // Each step adds an update, even if the desktop did not change.
        recorder.add(desktop.frameAt(time));
    }
    QFile file(output);
    writeFile(file, recorder.finish());
}

void printSlides(const QDir &sources, const QString &output)
{
    QPdfWriter document(output);
    document.setPageSize(QPageSize(QSize(720, 540)));
    // Without margins the painter's area is the full page, which paint() then fills.
    document.setPageMargins({});
    QPainter painter(&document);
    for (int number = 1; number <= footage::SLIDE_COUNT; ++number) {
        // The PDF writer opens with a page of its own; asking for one before the first slide would
        // leave that page blank.
        if (number > 1) {
            document.newPage();
        }
        Drawing(sources.filePath(u"art/slide%1.svg"_s.arg(number))).paint(painter);
    }
}

void drawPicture(const QDir &sources, const QString &output)
{
    // The output's name chooses the source: "slide3.png" is drawn from art/slide3.svg. Its suffix
    // also tells QImage which format to write.
    if (!Drawing(sources.filePath(u"art/%1.svg"_s.arg(QFileInfo(output).baseName())))
             .frameAt()
             .save(output)) {
        throw std::runtime_error("Cannot write " + output.toStdString());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Text in the pictures needs the fonts that come with a QGuiApplication.
    const QGuiApplication application(argc, argv);
    const QHash<QString, void (*)(const QDir &, const QString &)> recipes{
        {u"presenter.flv"_s, filmPresenter},
        {u"movie.flv"_s, filmMovie},
        {u"desktop.rfb"_s, recordDesktop},
        {u"slides.pdf"_s, printSlides},
    };
    try {
        const QString output = QGuiApplication::arguments().value(2);
        // The output's file name picks the recipe, and a name not in the table falls to
        // drawPicture(). A missing argument reads as an empty string.
        recipes.value(QFileInfo(output).fileName(), drawPicture)(QGuiApplication::arguments().value(1),
                                                                 output);
        return EXIT_SUCCESS;
    } catch (const std::runtime_error &error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
