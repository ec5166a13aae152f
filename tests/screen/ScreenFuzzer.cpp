#include "devserver/screen/ScreenRecording.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/vnc/VNCClient.h"
#include "screen/vnc/VNCScreen.h"

#include <QCoreApplication>

namespace {

/// Smaller than the recordings that seed the fuzzer, so that most rectangles are clipped.
constexpr QSize FUZZED_FRAME(100, 60);

void playShare(const QList<devserver::ScreenMessage> &messages, const VNCClient::Settings &settings)
{
    Clock clock;
    VNCClient client(clock);
    client.connect(settings);
    for (const auto &[data, incremental, updateIndex] : messages) {
        client.vncData(data, incremental, updateIndex);
        if (client.initialTightInflaterIndex()) {
            client.onTightStatus({data, QByteArray(), std::nullopt, QByteArray(32768, 'x')});
        }
        // Huge frames are allowed, but would only use up the run's time.
        if (pixels::area(client.screen()->size()) > 100 * pixels::area(FUZZED_FRAME)) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static const QCoreApplication application(*argc, *argv);
    // The JPEG reader complains about every damaged image.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

/// The input is a recorded share. It does not say its depth, so it is played at each.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto messages = devserver::parseScreenRecording(QByteArrayView(data, static_cast<qsizetype>(size)));
    for (const int bitsPerPixel : {8, 16, 32}) {
        playShare(messages, {FUZZED_FRAME, bitsPerPixel, size % 2 == 0});
    }
    return 0;
}
