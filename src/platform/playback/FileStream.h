#pragma once

#include "platform/playback/MediaStream.h"

class ByteSource;
class Demuxer;
class HttpClient;

/// Plays a sound or movie file from memory, or over HTTP while it loads; an endless radio stream too.
///
/// It reports as a stream from the media server does: the start, "onMetaData" with the picture's `width` and
/// `height`, the buffer's codes, and an error when the file cannot be fetched or played.
class FileStream : public MediaStream
{
    Q_OBJECT

public:
    explicit FileStream(AudioMixer &mixer);
    ~FileStream() override;

    /// After its end the file plays again `repeats` times, without a gap. Only http and https addresses play.
    void play(HttpClient &http, const QUrl &address, int repeats = 0);
    void play(const QByteArray &file, int repeats = 0);
    void stop() override;
    void seek(Seconds time) override;

private:
    void start(std::unique_ptr<ByteSource> source, int repeats);
    void endReading();
    void onFinished();

    // These run on the reading thread.
    void read(int repeats);
    void readPackets(Demuxer &demuxer, int repeats);
    bool wantsMore() const;
    void post(std::function<void()> call);

    std::unique_ptr<ByteSource> m_source;
    /// Counts the plays, so that the reports of one do not reach the next.
    int m_generation = 0;
    bool m_failed = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quitting = false;
    std::optional<std::chrono::milliseconds> m_seekTarget;
    std::thread m_thread;
};
