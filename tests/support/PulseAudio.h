#pragma once

#include "platform/playback/AudioMixer.h"
#include "support/ChildProcess.h"

#include <QTemporaryDir>

/// A real sound server with two silent devices. This process and its children use it from then on, so it must
/// be made before the first sound.
class PulseAudio
{
public:
    PulseAudio();

    /// The first is the default at the start.
    static QStringList devices();
    void makeDefault(const QString &device);
    /// Gives what the device plays to `tap`, for as long as the result lives.
    [[nodiscard]] std::unique_ptr<ChildProcess> record(const QString &device, AudioMixer::Tap tap);

private:
    QTemporaryDir m_folder;
    ChildProcess m_server;
};
