/*
 * Sounds that are held as bytes or fetched by address play through file streams on the mixer,
 * while recordings of the media server play through stream players. Notifications and room effects
 * meet in channelFor(), which hands out either the one loop channel or a fresh channel that is
 * removed after its end. The background music and the radio are rebuilt from the room state at
 * each start, so calling their start methods again also serves as a restart.
 */
#include "media/SoundManager.h"

#include "common/AppContext.h"
#include "common/Assets.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A loop is a repeat count handed to the stream, so it is long but finite.
constexpr int LOOP_REPEATS = 1000;
constexpr double RADIO_VOLUME = 0.4;
// The server decides how many sounds are asked for. Beyond these limits the older ones give way.
constexpr std::size_t MAX_SOUNDS_AT_ONCE = 16;
constexpr std::size_t MAX_ROOM_SOUNDS = 128;

// DING1 and OPEN_TAB are twice as loud when they loop: 1 instead of 0.5. An id without a case of
// its own plays at full volume.
double volumeOfSound(const QString &id, bool loop)
{
    if (id == SoundManager::DING1 || id == SoundManager::OPEN_TAB) {
        return loop ? 1 : 0.5;
    }
    if (id == SoundManager::DING2) {
        return 0.25;
    }
    return id == SoundManager::PROJ ? 0.3 : 1;
}

// The list keeps its elements in place, so the returned reference survives later additions. It
// ends when the player is removed: with 16 players in a list, adding another destroys the oldest
// first, even if it still sounds. Each list has its own limit.
template <typename Player, typename Argument>
Player &addPlayer(std::list<Player> &players, Argument &argument)
{
    if (players.size() >= MAX_SOUNDS_AT_ONCE) {
        players.pop_front();
    }
    return players.emplace_back(argument);
}

/// A player is still at work when it reports its end, so it is removed afterwards.
template <typename Player>
auto removerOf(Player &player, std::list<Player> &players, Clock &clock)
{
    // The player is found again by its address. If two signals ask for the removal of the same
    // player, the second finds nothing to remove.
    return [&] {
        clock.callLater(&player,
                        [&] { players.remove_if([&](const Player &other) { return &other == &player; }); });
    };
}

} // namespace

SoundManager::SoundManager(AppContext &oslObj)
    : m_oslObj(oslObj)
    , m_eCurtainStreamPlayer(oslObj)
    , m_radioStream(oslObj.mixer())
    , m_radioResetTimer(oslObj.clock(), RADIO_RESET_TIME, Timer::Mode::Once, [this] { playRadio(); })
{
    // A failure is logged and leaves the reset timer running, so the next attempt comes when that
    // timer fires.
    m_radioStream.setVolume(RADIO_VOLUME);
    m_radioStream.setBufferTime(1s);
    connect(&m_radioStream, &MediaStream::failed, this,
            [this] { m_oslObj.addLog(u"Could not play Radio Stream"_s); });
}

void SoundManager::playSound(const QString &id, bool loop)
{
    if (m_oslObj.myPreferences().audioNotifications) {
        playFile(Assets::sound(id), volumeOfSound(id, loop), loop);
    }
}

void SoundManager::playSoundFX(double number, bool loop)
{
    // Written as a negation so that NaN is turned away too, along with zero and negative numbers.
    if (!(number > 0)) {
        return;
    }
    const QUrl address(m_oslObj.serviceURL()
                       + u"/pages/kt2/swf/assets/sounds/%1.mp3"_s.arg(Value(number).toText()));
    // A known address is in one of two states. While its request is pending, this call plays
    // straight from the address instead of waiting; afterwards it plays the stored bytes. After a
    // failed load those are empty, so the effect stays silent until the map is cleared.
    if (const auto known = m_roomSounds.find(address); known != m_roomSounds.end()) {
        if (known->second.request) {
            const auto [channel, repeats] = channelFor(1, loop);
            channel.play(m_oslObj.http(), address, repeats);
        } else {
            playFile(known->second.file, 1, loop);
        }
        return;
    }

    // All entries go at once, pending requests included: with 128 addresses known, the next new
    // one starts an empty map.
    if (m_roomSounds.size() >= MAX_ROOM_SOUNDS) {
        m_roomSounds.clear();
    }
    // The callback keeps a reference to this entry, which std::map leaves valid while others are
    // added. Resetting the request is what marks the entry as loaded.
    RoomSound &sound = m_roomSounds[address];
    sound.request = m_oslObj.http().get(address, [this, &sound, loop](const std::optional<QByteArray> &file) {
        sound.file = file.value_or(QByteArray());
        playFile(sound.file, 1, loop);
        sound.request.reset();
    });
}

void SoundManager::stopLoop()
{
    // Nothing else frees the loop channel. Until this call, further sounds that ask to loop play
    // once.
    m_loopChannel.reset();
}

void SoundManager::playBGMusic(double position)
{
    const Value music = m_oslObj.roomState("playBGMusic");
    // Taken before the early return, so the joining position is used up even when the room has no
    // music.
    const Seconds joinedAt = std::exchange(m_initialAudioPosition, 0s);
    m_bgStreamPlayer.reset();
    if (!music.toBool()) {
        return;
    }

    const bool loop = music["loop"].toBool();
    // The replay position and startTime are in milliseconds, the music's own position in seconds.
    // At 90000 with a startTime of 30000 and a position of 10, the music has reached 60 + 10 = 70
    // s. A negative result, as with the default position of 0 and a later startTime, becomes 0.
    const Seconds reached((position - music["startTime"].numberOr(0)) / 1000 + music["position"].numberOr(0));
    const Seconds start = joinedAt > 0s ? joinedAt : std::max(Seconds(0), reached);
    // Looping music begins at 0 whatever was worked out above.
    m_bgStreamPlayer.emplace(m_oslObj).play("audio_"_L1 + music["basicName"].toText(), loop ? 0s : start,
                                            loop);

    const Value curtain = m_oslObj.roomState("curtain");
    togglePauseBGMusic(curtain.toBool() && !curtain["dontHide"].toBool());
}

void SoundManager::togglePauseBGMusic(bool paused)
{
    if (m_bgStreamPlayer) {
        m_bgStreamPlayer->setPaused(paused);
    }
}

void SoundManager::recastSeekComplete(double position)
{
    // The player stays in place after its music has ended, so seeking back can start it again. If
    // no music was started, seeking does not start any.
    if (m_bgStreamPlayer) {
        playBGMusic(position);
    }
}

void SoundManager::playECurtainMusic(const QString &name, bool loop)
{
    if (name.isEmpty()) {
        m_eCurtainStreamPlayer.stop();
    } else {
        m_eCurtainStreamPlayer.play("audio_"_L1 + name, 0s, loop);
    }
}

void SoundManager::playRadio()
{
    // The room state holds either the address itself as text or an object with a url.
    const Value radio = m_oslObj.roomState("radioUrl");
    const QString address = (radio.isText() ? radio : radio["url"]).toText();
    stopRadio();
    if (!address.isEmpty()) {
        m_radioStream.play(m_oslObj.http(), QUrl(address));
        // The timer fires once and calls this method again, so the radio is reopened every 40
        // minutes with the address the room state has by then.
        m_radioResetTimer.start();
    }
}

StreamPlayer &SoundManager::playStream(const QString &name, Seconds start, bool loop)
{
    StreamPlayer &player = addPlayer(m_streamPlayers, m_oslObj);
    // Connected before play() so that an early end is noticed. Removal is deferred, which keeps
    // the returned reference valid for the caller at that moment.
    connect(&player, &StreamPlayer::ended, this, removerOf(player, m_streamPlayers, m_oslObj.clock()));
    player.play(name, start, loop);
    return player;
}

void SoundManager::stopAllSounds()
{
    stopLoop();
    m_bgStreamPlayer.reset();
    stopRadio();
}

void SoundManager::playFile(const QByteArray &file, double volume, bool loop)
{
    // This is how a room effect whose download failed ends up silent.
    if (file.isEmpty()) {
        return;
    }
    const auto [channel, repeats] = channelFor(volume, loop);
    channel.play(file, repeats);
}

/// Also gives the number of repeats: while one sound loops, another that asks to plays once.
std::pair<FileStream &, int> SoundManager::channelFor(double volume, bool loop)
{
    const bool loops = loop && !m_loopChannel;
    FileStream &channel = loops ? m_loopChannel.emplace(m_oslObj.mixer()) : newChannel();
    channel.setVolume(volume);
    return {channel, loops ? LOOP_REPEATS : 0};
}

FileStream &SoundManager::newChannel()
{
    FileStream &channel = addPlayer(m_channels, m_oslObj.mixer());
    const auto remove = removerOf(channel, m_channels, m_oslObj.clock());
    connect(&channel, &MediaStream::completed, this, remove);
    connect(&channel, &MediaStream::failed, this, remove);
    return channel;
}

void SoundManager::stopRadio()
{
    m_radioStream.close();
    // Without this the timer would bring the radio back after it was closed.
    m_radioResetTimer.stop();
}
