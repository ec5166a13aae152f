#pragma once

#include <QAudioDevice>
#include <QTimer>

#include <chrono>
#include <memory>

class AudioMixer;
class QAudioSink;
class QIODevice;

/// The sound thread's work: takes blocks from the mixer as fast as the device, or else the wall clock, uses
/// them up.
class SoundPump : public QObject
{
    Q_OBJECT

public:
    explicit SoundPump(AudioMixer &mixer);
    ~SoundPump() override;

    /// Runs until the mixer has been idle for a while.
    void start();
    /// A null device is none.
    void setDevice(const QAudioDevice &device);

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    void openDevice();
    void closeDevice();
    void pump();
    bool feedDevice();

    AudioMixer &m_mixer;
    /// Sound is bound to real time, so this is the one timer that does not run on the replaceable clock.
    QTimer m_timer{this};
    QAudioDevice m_device;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_input = nullptr;
    /// When the wall clock takes the next block. A device that takes blocks keeps putting it off.
    TimePoint m_nextBlock;
    TimePoint m_lastBusy;
};
