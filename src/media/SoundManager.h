#pragma once

#include "media/StreamPlayer.h"
#include "platform/device/HttpClient.h"
#include "platform/playback/FileStream.h"

#include <list>

/// Everything that sounds besides voices and movies: notifications, the room's effects, its music and its
/// radio.
class SoundManager : public QObject
{
    Q_OBJECT

public:
    using Seconds = MediaStream::Seconds;

    // The packaged sounds.
    static constexpr QLatin1StringView COUNTDOWN{"COUNTDOWN"};
    static constexpr QLatin1StringView DING1{"DING1"};
    static constexpr QLatin1StringView DING2{"DING2"};
    static constexpr QLatin1StringView FAILED{"SOUND_FAILED"};
    static constexpr QLatin1StringView OPEN_TAB{"OPEN_TAB"};
    static constexpr QLatin1StringView PRESENCE_MANAGER{"SOUND_PRESENCE_MANAGER"};
    static constexpr QLatin1StringView PROJ{"PROJ"};
    static constexpr QLatin1StringView QNASTART{"SOUND_QNASTART"};
    static constexpr QLatin1StringView STATUS{"STATUS"};
    static constexpr QLatin1StringView SUCCESS{"SOUND_SUCCESS"};
    static constexpr QLatin1StringView USER_ENTER_EXIT{"USER_ENTER_EXIT"};

    static constexpr std::chrono::minutes RADIO_RESET_TIME{40};

    explicit SoundManager(AppContext &oslObj);

    /// Plays a packaged sound, if the attendee wants notifications. Only one sound loops at a time.
    void playSound(const QString &id, bool loop = false);
    /// Plays one of the service's numbered effects.
    void playSoundFX(double number, bool loop = false);
    void stopLoop();

    /// Starts the background music as the room state has it. `position` is a replay's, in milliseconds.
    void playBGMusic(double position = 0);
    /// Where the music stood when the attendee joined; the next start uses it up.
    void setInitialAudioPosition(Seconds position) { m_initialAudioPosition = position; }
    void togglePauseBGMusic(bool paused);
    void recastSeekComplete(double position);

    /// Without a name it only stops the curtain's music.
    void playECurtainMusic(const QString &name, bool loop = false);
    /// Starts the radio as the room state has it.
    void playRadio();
    /// The player lives until its sound has ended.
    StreamPlayer &playStream(const QString &name, Seconds start = {}, bool loop = false);

    /// For the end of the room: the looping notification, the background music and the radio. The rest
    /// plays on; the streams end with the media connection.
    void stopAllSounds();

private:
    struct RoomSound
    {
        /// Empty while it loads, and for good when that has failed.
        QByteArray file;
        std::unique_ptr<HttpRequest> request;
    };

    void playFile(const QByteArray &file, double volume, bool loop);
    std::pair<FileStream &, int> channelFor(double volume, bool loop);
    FileStream &newChannel();
    void stopRadio();

    AppContext &m_oslObj;
    Seconds m_initialAudioPosition{0};
    std::map<QUrl, RoomSound> m_roomSounds;
    std::list<FileStream> m_channels;
    std::optional<FileStream> m_loopChannel;
    std::list<StreamPlayer> m_streamPlayers;
    std::optional<StreamPlayer> m_bgStreamPlayer;
    StreamPlayer m_eCurtainStreamPlayer;
    FileStream m_radioStream;
    Timer m_radioResetTimer;
};
