/*
 * Runs a sound server in a temporary folder, with one null sink for each device, and points this
 * process at it through the environment. What is played goes to a sink; a recorder reads that
 * sink's monitor and cuts the bytes into mixer blocks for the tap.
 */
#include "support/PulseAudio.h"

#include "support/Wait.h"

using namespace Qt::StringLiterals;

PulseAudio::PulseAudio()
{
    // The server and its clients keep their files in the folder, never in the user's own home. A client
    // that finds no cookie writes one.
    const QString socket = m_folder.filePath(u"socket"_s);
    // Child processes started later, such as pactl and parec, inherit this and so find the same
    // server.
    qputenv("PULSE_SERVER", "unix:" + socket.toLocal8Bit());
    qputenv("PULSE_COOKIE", m_folder.filePath(u"cookie"_s).toLocal8Bit());

    // "-n" skips the default script, so just the modules named here are loaded. The idle time of
    // -1 keeps the server up while it has no clients.
    QStringList arguments{u"-n"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s, u"--disable-shm"_s};
    for (const QString &device : devices()) {
        // Without "norewinds" a device plays two seconds ahead when nothing asks for less.
        arguments << u"--load=module-null-sink sink_name=%1 rate=48000 norewinds=1"_s.arg(device);
    }
    arguments << u"--load=module-native-protocol-unix auth-anonymous=1 socket="_s + socket;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         {u"HOME"_s, u"XDG_CONFIG_HOME"_s, u"PULSE_RUNTIME_PATH"_s, u"PULSE_STATE_PATH"_s}) {
        environment.insert(name, m_folder.path());
    }
    m_server.setProcessEnvironment(environment);
    m_server.start(u"pulseaudio"_s, arguments);
    // The socket's module is loaded last, so the devices are there once the socket is.
    if (!waitUntil([&] { return QFile::exists(socket); })) {
        qFatal("Cannot start pulseaudio: %s", m_server.readAllStandardError().constData());
    }
    makeDefault(devices().first());
}

QStringList PulseAudio::devices()
{
    return {u"speaker"_s, u"headset"_s};
}

void PulseAudio::makeDefault(const QString &device)
{
    QProcess::execute(u"pactl"_s, {u"set-default-sink"_s, device});
}

std::unique_ptr<ChildProcess> PulseAudio::record(const QString &device, AudioMixer::Tap tap)
{
    auto recorder = std::make_unique<ChildProcess>();
    QObject::connect(recorder.get(), &QProcess::readyRead, recorder.get(),
                     [&input = *recorder, tap = std::move(tap)] {
                         AudioMixer::Block block;
                         // The pipe delivers any number of bytes. After one and a half blocks the
                         // tap gets one, and the half waits in the process's buffer for its rest.
                         while (input.bytesAvailable() >= qint64{sizeof block}) {
                             input.read(reinterpret_cast<char *>(block.data()), sizeof block);
                             tap(block);
                         }
                     });
    // The bytes are copied into the block unconverted, so format, rate and channels must match the
    // mixer's.
    recorder->start(u"parec"_s, {u"--device=%1.monitor"_s.arg(device), u"--format=float32ne"_s,
                                 u"--rate=48000"_s, u"--channels=2"_s, u"--latency-msec=10"_s});
    return recorder;
}
