#pragma once

#include <QObject>
#include <QThread>

#include <memory>

class AudioMixer;
class QMediaDevices;
class SoundPump;

/// Plays a mixer on the default sound device, and follows when another becomes the default.
/// Without a device the mixer runs on the wall clock, so that pictures still play on time.
class SoundOutput : public QObject
{
    Q_OBJECT

public:
    explicit SoundOutput(AudioMixer &mixer);
    ~SoundOutput() override;

private:
    void wake();
    void followDefaultDevice();

    AudioMixer &m_mixer;
    // Made for the first sound: looking for devices would slow down the start of the program.
    std::unique_ptr<QMediaDevices> m_devices;
    QThread m_thread;
    /// Lives on the thread, and is deleted when that ends.
    SoundPump *m_pump = nullptr;
    bool m_hasToldOfNoDevice = false;
};
