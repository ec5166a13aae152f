#include "platform/playback/SoundPump.h"

#include "platform/playback/AudioMixer.h"

#include <QAudioSink>
#include <QCoreApplication>

#include <algorithm>

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

// Bridges the pauses of a busy device, and keeps what a voice is delayed by below what a listener notices.
constexpr milliseconds DEVICE_BUFFER = 80ms;
// A device that has taken nothing for this long is stuck, and must not stop the pictures.
constexpr milliseconds DEVICE_PATIENCE = 500ms;
// After the process was suspended, playback goes on where it was and does not race to make up for it.
constexpr milliseconds MAX_CATCH_UP = 1s;
// An open device drains the battery; closing it between two chat sounds would delay the second.
constexpr milliseconds IDLE_TIME = 3s;

using DeviceBlock = std::array<qint16, std::tuple_size_v<AudioMixer::Block>>;
constexpr auto DEVICE_BLOCK_BYTES = static_cast<qsizetype>(sizeof(DeviceBlock));

DeviceBlock toDeviceBlock(const AudioMixer::Block &block)
{
    DeviceBlock samples;
    std::ranges::transform(block, samples.begin(), [](float sample) {
        return static_cast<qint16>(sample * std::numeric_limits<qint16>::max());
    });
    return samples;
}

} // namespace

SoundPump::SoundPump(AudioMixer &mixer)
    : m_mixer(mixer)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(AudioMixer::BLOCK_TIME);
    connect(&m_timer, &QTimer::timeout, this, &SoundPump::pump);
}

SoundPump::~SoundPump()
{
    // A sink runs the event loop while it is destroyed, and nothing may call back into this object then.
    m_timer.stop();
    QCoreApplication::removePostedEvents(this);
    closeDevice();
}

void SoundPump::start()
{
    m_lastBusy = steady_clock::now();
    if (!m_timer.isActive()) {
        m_timer.start();
        openDevice();
    }
}

void SoundPump::setDevice(const QAudioDevice &device)
{
    // The list of devices also changes when only a volume does.
    if (device.id() != m_device.id()) {
        m_device = device;
        if (m_timer.isActive()) {
            openDevice();
        }
    }
}

void SoundPump::openDevice()
{
    closeDevice();
    if (!m_device.isNull()) {
        QAudioFormat format;
        format.setSampleRate(AudioMixer::SAMPLE_RATE);
        format.setChannelCount(AudioMixer::CHANNELS);
        format.setSampleFormat(QAudioFormat::Int16);
        m_sink = std::make_unique<QAudioSink>(m_device, format);
        m_sink->setBufferSize(DEVICE_BUFFER / AudioMixer::BLOCK_TIME * DEVICE_BLOCK_BYTES);
        m_input = m_sink->start();
    }
    m_nextBlock = steady_clock::now() + (m_input ? DEVICE_PATIENCE : 0ms);
}

void SoundPump::closeDevice()
{
    m_input = nullptr;
    m_sink.reset();
}

void SoundPump::pump()
{
    const TimePoint now = steady_clock::now();
    m_nextBlock = feedDevice() ? now + DEVICE_PATIENCE : std::max(m_nextBlock, now - MAX_CATCH_UP);
    for (; m_nextBlock <= now; m_nextBlock += AudioMixer::BLOCK_TIME) {
        m_mixer.mix(std::chrono::duration_cast<milliseconds>(m_nextBlock - now));
    }

    if (!m_mixer.isIdle()) {
        m_lastBusy = now;
    } else if (now - m_lastBusy > IDLE_TIME) {
        m_timer.stop();
        closeDevice();
    }
}

bool SoundPump::feedDevice()
{
    if (!m_input || m_sink->state() == QAudio::StoppedState) {
        return false;
    }
    const qsizetype blocks = m_sink->bytesFree() / DEVICE_BLOCK_BYTES;
    for (qsizetype room = blocks; room > 0; --room) {
        const DeviceBlock block = toDeviceBlock(
            m_mixer.mix(std::max<milliseconds>(DEVICE_BUFFER - room * AudioMixer::BLOCK_TIME, 0ms)));
        m_input->write(reinterpret_cast<const char *>(block.data()), DEVICE_BLOCK_BYTES);
    }
    return blocks > 0;
}
