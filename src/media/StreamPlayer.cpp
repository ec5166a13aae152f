/*
 * Wraps one server stream, adding the type prefix to its name and restarting it for loops. Every
 * final end, be it completion, failure or loss of the connection, goes through end(), which closes
 * the stream before it tells listeners.
 */
#include "media/StreamPlayer.h"

#include "common/AppContext.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// "a.mp3" becomes "mp3:a", "a.mp4" becomes "mp4:a.mp4" and "a" becomes "mp3:a": the MP3 ending is
// dropped, the MP4 ending kept.
QString withTypePrefix(QString name)
{
    constexpr auto MP3_ENDING = ".mp3"_L1;
    if (const qsizetype ending = name.indexOf(MP3_ENDING); ending >= 0) {
        return "mp3:"_L1 + name.remove(ending, MP3_ENDING.size());
    }
    return (name.contains(".mp4"_L1) ? "mp4:"_L1 : "mp3:"_L1) + name;
}

} // namespace

StreamPlayer::StreamPlayer(AppContext &oslObj)
    : m_stream(oslObj.mixer(), oslObj.nc())
{
    m_stream.setBufferTime(1s);
    connect(&m_stream, &MediaStream::completed, this, &StreamPlayer::onCompleted);
    connect(&m_stream, &MediaStream::failed, this, &StreamPlayer::end);
    connect(&oslObj, &AppContext::connectionEnded, this, &StreamPlayer::end);
}

void StreamPlayer::play(const QString &name, Seconds start, bool loop)
{
    m_streamName = withTypePrefix(name);
    m_loop = loop;
    m_stream.play(m_streamName, start);
}

void StreamPlayer::stop()
{
    m_stream.close();
}

void StreamPlayer::onCompleted()
{
    // Looping an empty file would ask the server for it as fast as it can answer.
    if (m_loop && m_stream.time() > 0s) {
        // A repeat begins at 0, even if the first round started further in.
        m_stream.play(m_streamName, 0s);
    } else {
        end();
    }
}

void StreamPlayer::end()
{
    stop();
    emit ended();
}
