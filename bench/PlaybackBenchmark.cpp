/*
 * Measures our player beside ffplay on one live stream, in delay and processor time, and the
 * memory that a long buffer takes against its compressed packets. The executable plays two parts:
 * the benchmark starts it again with the player option, and main() then runs the player instead. A
 * witness connection notes when each beep arrives; the sound taps and the flashes that the player
 * prints give the effects. All are read from the steady clock, so that moments from different
 * processes can be subtracted.
 */
#include "platform/device/Application.h"
#include "platform/playback/PlaybackStream.h"
#include "platform/playback/SoundOutput.h"
#include "platform/playback/VideoItem.h"
#include "platform/rtmp/FlvTags.h"
#include "support/Clips.h"
#include "support/Nginx.h"
#include "support/PulseAudio.h"
#include "support/TestProcess.h"

#include <QEventLoop>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr auto PLAYER_OPTION = "--play"_L1;
constexpr auto BUFFER_TIME = 200ms;
// The stream beeps and flashes at the start of every period.
constexpr quint32 PERIOD_MS = 2000;
// Leaves out the start, while ffplay is still probing the stream.
constexpr quint32 FIRST_PERIOD = 4;
// Not itself counted: periods 4 to 13 give ten beeps, from 8 s to 28 s of the stream, well within
// the clip of 40 s.
constexpr quint32 LAST_PERIOD = 14;

/// Moments in milliseconds, on a clock that all processes share.
using Moments = std::vector<double>;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// User and system time of all the process's threads since it started. It is read while the process
// runs, and callers subtract two readings to leave out the start.
double cpuSeconds(const QProcess &process)
{
    clockid_t clock{};
    timespec used{};
    clock_getcpuclockid(static_cast<pid_t>(process.processId()), &clock);
    clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

/// The median time from each cause to the first effect after it; NaN when there was none.
double usualDelay(const Moments &causes, const Moments &effects)
{
    // The effects must be in ascending order for the search. Causes at 1000 and 3000 with effects
    // at 1250 and 3300 give 250 and 300, and the upper of the middle two, 300, is returned. A
    // missed effect pairs its cause with the next one, a period late, which the median bears if it
    // is rare.
    std::vector<double> delays;
    for (const double cause : causes) {
        if (const auto effect = std::ranges::lower_bound(effects, cause); effect != effects.end()) {
            delays.push_back(*effect - cause);
        }
    }
    std::ranges::sort(delays);
    return delays.empty() ? qQNaN() : delays[delays.size() / 2];
}

AudioMixer::Tap beepFinder(Moments &beeps)
{
    return [&beeps](const AudioMixer::Block &block) {
        // A beep lasts 200 ms and may span many blocks. The first loud one counts, and then none
        // for 1000 ms, half a period.
        if (std::ranges::max(block) > 0.1F && (beeps.empty() || nowMs() - beeps.back() > PERIOD_MS / 2.0)) {
            beeps.push_back(nowMs());
        }
    };
}

QString cameraClip(const Clips &clips, int seconds)
{
    // The tone and the white box in the top left corner share one condition, the first 0.2 s of
    // every 2 s, which must agree with PERIOD_MS. At 30 frames a second, a key frame every 30
    // frames lets a player that joins late have a picture within about a second.
    return clips.make(u"camera.flv"_s,
                      u"-f lavfi -i aevalsrc=0.5*sin(2*PI*400*t)*lt(mod(t\\,2)\\,0.2):s=16000:d=%1 "
                      "-f lavfi -i testsrc2=s=640x360:r=30:d=%1 "
                      "-vf drawbox=0:0:32:32:white:fill:enable=lt(mod(t\\,2)\\,0.2) -c:a libspeex "
                      "-c:v libx264 -preset veryfast -tune zerolatency -g 30 -b:v 800k"_s.arg(seconds));
}

/// Our player, as a process of its own so that its CPU time can be told apart. It prints when it draws a
/// flash.
int runPlayer(const QString &address, bool isSeen)
{
    Clock clock;
    RtmpConnection connection(clock);
    AudioMixer mixer;
    const SoundOutput output(mixer);
    PlaybackStream stream(mixer, connection);
    QQuickWindow window;
    VideoItem item(window.contentItem());

    item.setSize({640, 360});
    item.setVisible(isSeen);
    item.setStream(&stream);
    window.resize(640, 360);
    window.show();
    bool wasFlash = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        // The point is the middle of the box of 32 by 32. A flash covers some six frames, so only
        // the change into it prints a line; the unseen player prints none.
        const bool isFlash = isSeen && hasColour(stream.picture(), {16, 16}, Qt::white);
        if (!std::exchange(wasFlash, isFlash) && isFlash) {
            std::printf("%f\n", nowMs());
            // Standard output is a pipe here and would be held back in a block, while the
            // benchmark reads the lines with the player still running.
            std::fflush(stdout);
        }
    });

    connection.connectTo(address);
    stream.setVolume(isSeen ? 1 : 0);
    stream.setBufferTime(BUFFER_TIME);
    stream.play(u"camera"_s, PlaybackStream::LIVE_ONLY);
    return QCoreApplication::exec();
}

void liveStreamAgainstFfplay(benchmark::State &state)
{
    const Clips clips;
    const QString clip = cameraClip(clips, 40);
    const Nginx nginx;
    PulseAudio pulse;
    const QString address = nginx.liveAddress() + "/camera"_L1;
    Moments ourBeeps;
    Moments theirBeeps;
    // Each ear has a device of its own, so that the two players' beeps stay apart; ffplay is sent
    // to the last. The unseen player has its volume at 0 and adds no beeps.
    const auto ourEar = pulse.record(PulseAudio::devices().first(), beepFinder(ourBeeps));
    const auto theirEar = pulse.record(PulseAudio::devices().last(), beepFinder(theirBeeps));

    // A viewer that only notes when the server sends each beep.
    Clock clock;
    RtmpConnection connection(clock);
    RtmpStream witness(connection);
    quint32 period = 0;
    Moments sent;
    QObject::connect(&witness, &RtmpStream::audioReceived, &witness, [&](quint32 timestamp) {
        // Notes the first audio message of each period: 8010 after 7990 moves the period from 3 to
        // 4 and counts, 8030 does not. The period is kept up to date outside the counted range
        // too, as cpuAt() waits on it.
        if (std::exchange(period, timestamp / PERIOD_MS) != timestamp / PERIOD_MS && period >= FIRST_PERIOD
            && period < LAST_PERIOD) {
            sent.push_back(nowMs());
        }
    });
    connection.connectTo(nginx.liveAddress());
    witness.play(u"camera"_s, RtmpStream::LIVE_ONLY);

    ChildProcess ours;
    ChildProcess unseen;
    ChildProcess ffplay;
    ChildProcess publisher;
    ours.start(QCoreApplication::applicationFilePath(), {PLAYER_OPTION, nginx.liveAddress(), u"seen"_s});
    unseen.start(QCoreApplication::applicationFilePath(), {PLAYER_OPTION, nginx.liveAddress(), u"unseen"_s});
    // Like ours, it draws in software, into memory.
    ffplay.startCommand(u"env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=pulseaudio PULSE_SINK=%1 "
                        "ffplay -v quiet -fflags nobuffer %2"_s.arg(PulseAudio::devices().last(), address));
    // Sent at the clip's own pace and without encoding it again, which would load the processor
    // during the measurement.
    publisher.startCommand(u"ffmpeg -v quiet -re -i %1 -c copy -f flv %2"_s.arg(clip, address));

    const auto cpuAt = [&](quint32 wanted) {
        QEventLoop loop;
        // Without this, a publisher that ends early would leave the loop waiting for a period that
        // never comes.
        QObject::connect(&publisher, &QProcess::finished, &loop, &QEventLoop::quit);
        // The handler that updates the period was connected first, so it has already run for the
        // same message.
        QObject::connect(&witness, &RtmpStream::audioReceived, &loop, [&] {
            if (period >= wanted) {
                loop.quit();
            }
        });
        loop.exec();
        // The env command replaces itself with ffplay under the same process id, so the third
        // reading is ffplay's own.
        return std::array{cpuSeconds(ours), cpuSeconds(unseen), cpuSeconds(ffplay)};
    };
    const auto before = cpuAt(FIRST_PERIOD);
    auto after = before;
    // The wait for the first period stays outside the timed loop. The stream passes only once, so
    // a second iteration would find the last period already reached.
    for ([[maybe_unused]] const auto iteration : state) {
        after = cpuAt(LAST_PERIOD);
    }

    Moments flashes;
    while (ours.canReadLine()) {
        flashes.push_back(ours.readLine().trimmed().toDouble());
    }
    const double theirCpu = after[2] - before[2];
    state.counters["delay_beyond_buffer_ms"] = usualDelay(sent, ourBeeps) - BUFFER_TIME.count();
    state.counters["ffplay_delay_ms"] = usualDelay(sent, theirBeeps);
    // Both delays start from the same beeps: a flash after 290 ms and a sound after 260 ms give
    // 30, and a negative value means that the picture came first.
    state.counters["picture_after_sound_ms"] = usualDelay(sent, flashes) - usualDelay(sent, ourBeeps);
    state.counters["cpu_ratio"] = (after[0] - before[0]) / theirCpu;
    state.counters["unseen_cpu_ratio"] = (after[1] - before[1]) / theirCpu;
}

void longBufferAgainstItsPackets(benchmark::State &state)
{
    // An FLV file opens with a header of 9 bytes and a 4-byte size before its first tag.
    constexpr qsizetype FILE_HEADER_BYTES = 13;
    constexpr int CLIP_SECONDS = 10;
    const Clips clips;
    cameraClip(clips, CLIP_SECONDS);
    const QList<RtmpMessage> messages =
        flv::readTags(clips.read(u"camera.flv"_s).mid(FILE_HEADER_BYTES)).value();

    for ([[maybe_unused]] const auto iteration : state) {
        AudioMixer mixer;
        Playout playout(mixer);
        FlvTagReader tags;
        double compressed = 0;
        // Read once the mixer and the playout exist, so that the difference leaves out their
        // making. The second reading must come while the playout still holds its packets.
        const std::size_t before = mallinfo2().uordblks;
        // Eighteen laps of the ten-second clip make three minutes of packets.
        for (int lap = 0; lap < 180 / CLIP_SECONDS; ++lap) {
            for (const RtmpMessage &message : messages) {
                const bool isAudio = message.type == RtmpMessage::Type::Audio;
                if (const auto packet =
                        isAudio ? tags.readAudio(message.payload) : tags.readVideo(message.payload)) {
                    compressed += static_cast<double>(message.payload.size());
                    playout.push(*packet);
                }
            }
        }
        state.counters["compressed_mb"] = compressed / 1e6;
        state.counters["ratio"] = static_cast<double>(mallinfo2().uordblks - before) / compressed;
    }
}

BENCHMARK(liveStreamAgainstFfplay)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(longBufferAgainstItsPackets)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Kept from before prepareTestProcess() and put back only in the player, ahead of its sound
    // output, so that the player uses the server named in the environment it was started with.
    const QByteArray soundServer = qgetenv("PULSE_SERVER");
    prepareTestProcess();
    const Application application(argc, argv);
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.value(1) == PLAYER_OPTION) {
        qputenv("PULSE_SERVER", soundServer);
        return runPlayer(arguments.value(2), arguments.value(3) == "seen"_L1);
    }
    benchmark::RunSpecifiedBenchmarks();
}
