#include "platform/playback/SoundOutput.h"

#include "platform/playback/FileStream.h"
#include "support/Clips.h"
#include "support/Listener.h"
#include "support/PulseAudio.h"
#include "support/Wait.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Qt connects to the sound server once in a process, so this test needs a process to itself, as ctest gives
// it.
TEST(SoundOutput, IsHeardOnTheDefaultDeviceAndFollowsWhenThatChanges)
{
    // The sound server and its clients, in this process and in the recorders, leave the user's files alone.
    const QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    const auto homeIsUntouched = [&] {
        return QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };

    PulseAudio pulse;
    Clips clips;
    clips.make(u"tone.wav"_s, Clips::tone(400, 1));
    AudioMixer mixer;
    const SoundOutput output(mixer);
    FileStream stream(mixer);
    stream.play(clips.read(u"tone.wav"_s), 60);

    for (const QString &device : PulseAudio::devices()) {
        SCOPED_TRACE(qPrintable(device));
        Listener listener;
        const auto recorder =
            pulse.record(device, [&](const AudioMixer::Block &block) { listener.record(block); });
        pulse.makeDefault(device);
        ASSERT_TRUE(waitUntil([&] { return listener.heard(400) >= 500ms; }));
        EXPECT_NEAR(listener.level(400), Clips::TONE_LEVEL, 0.02);
    }

    // Closing the device must be safe at any moment, also while the next block is due.
    for (int round = 0; round < 3; ++round) {
        std::atomic_bool isMixing = false;
        AudioMixer slowMixer;
        slowMixer.setTap([&](const AudioMixer::Block &) {
            isMixing = true;
            QThread::msleep(15);
        });
        const SoundOutput slowOutput(slowMixer);
        FileStream sound(slowMixer);
        sound.play(clips.read(u"tone.wav"_s));
        ASSERT_TRUE(waitUntil([&] { return isMixing.load(); }));
    }
    EXPECT_TRUE(homeIsUntouched());
}
