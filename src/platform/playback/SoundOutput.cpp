/*
 * Brings up the sound thread when the mixer first wakes, and passes each wake-up on to the pump
 * that lives there. Calls to the pump are queued to its thread, which keeps its timer and device
 * on one thread.
 */
#include "platform/playback/SoundOutput.h"

#include "platform/playback/AudioMixer.h"
#include "platform/playback/SoundPump.h"

#include <QMediaDevices>

#include <utility>

using namespace Qt::StringLiterals;

SoundOutput::SoundOutput(AudioMixer &mixer)
    : m_mixer(mixer)
{
    connect(&mixer, &AudioMixer::awoke, this, &SoundOutput::wake);
}

SoundOutput::~SoundOutput()
{
    // A QThread must have ended before it is destroyed.
    m_thread.quit();
    m_thread.wait();
}

void SoundOutput::wake()
{
    if (!m_pump) {
        m_pump = new SoundPump(m_mixer);
        m_pump->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_pump, &QObject::deleteLater);
        m_thread.setObjectName(u"Sound"_s);
        m_thread.start(QThread::TimeCriticalPriority);

        m_devices = std::make_unique<QMediaDevices>();
        connect(m_devices.get(), &QMediaDevices::audioOutputsChanged, this,
                &SoundOutput::followDefaultDevice);
        // Queued ahead of start() below, so that the pump has its device before it opens one.
        followDefaultDevice();
    }
    QMetaObject::invokeMethod(m_pump, &SoundPump::start);
}

void SoundOutput::followDefaultDevice()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() && !std::exchange(m_hasToldOfNoDevice, true)) {
        qInfo("No sound device was found, so nothing will be heard.");
    }
    QMetaObject::invokeMethod(m_pump, [pump = m_pump, device] { pump->setDevice(device); });
}
