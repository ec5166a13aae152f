/*
 * Checks the curtain that covers the stage while the room's "curtain" state is set. The tests
 * change that state on the server and look at the window, or listen to the mixed sound for three
 * tones of different pitch, one each for a speaker, the background music and the curtain's own
 * music. Removing the state or setting it to false starts a count-down of five seconds on the
 * client's clock, and the curtain stays up until that ends. The attendee's wish for no music is
 * checked in the stored preferences too.
 */
#include "support/ClientTest.h"
#include "support/Clips.h"
#include "support/Listener.h"

using namespace std::chrono_literals;

class StageCurtain : public ClientTest
{
protected:
    static constexpr int VOICE_PITCH = 400;
    static constexpr int BACKGROUND_PITCH = 700;
    static constexpr int CURTAIN_PITCH = 1100;

    static Value withMusic(bool allowMute)
    {
        // The name "hold" leads to the recording "mp3:audio_hold" that the tests add to the
        // server.
        return Value::Record{
            {"mediaOptions", Value::Record{{"type", 1}, {"name", "hold"}, {"allowMute", allowMute}}}};
    }

    devserver::Packets tone(int pitch) const
    {
        const QString name = QString::number(pitch) + ".flv";
        // The pitch names the clip, and each clip lasts 30 seconds.
        return devserver::packets::fromFlvFile(m_clips.make(name, Clips::tone(pitch, 30) + "-c:a mp3"));
    }

    /// Waits until, of the three tones, exactly these are heard together.
    bool comesToHear(const QList<int> &pitches)
    {
        Listener listener(client.app.mixer());
        return waitUntil([&] {
            // Judging a shorter stretch could miss a tone that is playing, or take a mere lack of
            // sound data for silence.
            if (listener.length() < 200ms) {
                return false;
            }
            // The order matters: the comparison below is element by element, so callers list
            // pitches as voice, background, curtain. An empty list asks for a stretch in which
            // none of the three is heard.
            QList<int> heard{VOICE_PITCH, BACKGROUND_PITCH, CURTAIN_PITCH};
            heard.removeIf([&](int pitch) { return listener.heard(pitch) == 0ms; });
            // Each attempt starts on fresh sound. Otherwise a tone heard once would count for
            // ever, and waiting for it to stop could not succeed.
            listener.forget();
            return std::ranges::equal(heard, pitches);
        });
    }

private:
    Clips m_clips;
};

TEST_F(StageCurtain, HidesTheStageAndRisesFiveSecondsAfterTheLastWord)
{
    client.enter();
    const QPoint middle(30, 300);
    EXPECT_GT(window.grab("imagesManager").pixelColor(middle).lightness(), 200);

    setKey("curtain", Value::Record{{"text", "Back at <b>ten</b>"}});
    // A curtain that is already down keeps its first text.
    setKey("curtain", Value::Record{{"text", "Ignored"}});
    EXPECT_TRUE(window.showsText("Back at ten"));
    EXPECT_LT(window.grab("imagesManager").pixelColor(middle).lightness(), 80);

    removeKey("curtain");
    client.clock().advance(3s);
    // The value true brings no text, so the default one appears.
    setKey("curtain", true);
    EXPECT_TRUE(window.showsText("The presentation will begin shortly."));
    // The first raise's count-down ends under a curtain that is down again.
    client.clock().advance(2s);
    EXPECT_TRUE(window.shows("curtain"));
    // False works like removal and starts a full five seconds of its own.
    setKey("curtain", false);
    client.clock().advance(4999ms);
    EXPECT_TRUE(window.shows("curtain"));
    client.clock().advance(1ms);
    EXPECT_FALSE(window.shows("curtain"));

    // A record with dontHide set does not bring the curtain down.
    setKey("curtain", Value::Record{{"dontHide", true}});
    EXPECT_FALSE(window.shows("curtain"));
}

TEST_F(StageCurtain, SilencesTheRoomAndPlaysItsOwnMusic)
{
    server.streams().publish("7", tone(VOICE_PITCH));
    server.streams().addRecording("mp3:audio_lobby", tone(BACKGROUND_PITCH));
    server.streams().addRecording("mp3:audio_hold", tone(CURTAIN_PITCH));
    server.room().users().set("7", Value::Record{{"userID", 7}, {"role", 2}, {"speaking", true}});
    server.room().state().set("playBGMusic", Value::Record{{"basicName", "lobby"}, {"loop", true}});
    client.enter();
    EXPECT_TRUE(comesToHear({VOICE_PITCH, BACKGROUND_PITCH}));

    setKey("curtain", withMusic(false));
    EXPECT_TRUE(comesToHear({CURTAIN_PITCH}));
    EXPECT_FALSE(window.shows("noMusicCheckbox"));
    removeKey("curtain");
    // The curtain's music stops at once, but the room stays silent for as long as the curtain is
    // still down.
    EXPECT_TRUE(comesToHear({}));
    client.clock().advance(5s);
    EXPECT_TRUE(comesToHear({VOICE_PITCH, BACKGROUND_PITCH}));
}

TEST_F(StageCurtain, RemembersThatTheAttendeeWantsNoMusic)
{
    // This room property supplies the text when the curtain's record has none.
    server.room().properties.set("eCurtainText", "We start at ten.");
    server.streams().addRecording("mp3:audio_hold", tone(CURTAIN_PITCH));
    server.room().state().set("curtain", withMusic(true));
    client.enter();
    EXPECT_TRUE(window.showsText("We start at ten."));
    EXPECT_TRUE(comesToHear({CURTAIN_PITCH}));
    window.screenshot("curtain");
    window.tap("noMusicCheckbox");
    EXPECT_TRUE(comesToHear({}));
    // A new manager reads from the device's store, so this shows that the choice was saved and not
    // just kept in memory.
    EXPECT_TRUE(PreferencesManager(client.device.store()).myPreferences().noMusicWithCurtain);

    removeKey("curtain");
    setKey("curtain", withMusic(true));
    client.sync();
    // Still only the play from before the tap: with the wish remembered, the second curtain does
    // not request its music.
    EXPECT_EQ(server.streams().plays().size(), 1);
    window.tap("noMusicCheckbox");
    EXPECT_TRUE(comesToHear({CURTAIN_PITCH}));
}

TEST_F(StageCurtain, FallsAtOnceWhenItsFallIsAnimated)
{
    server.room().state().set("curtain", true);
    client.stage.ui().setAnimated(true);
    client.enter();
    // Dark from top to bottom in the first picture of the stage, and in the first after each fall.
    const auto hidesTheStage = [this] {
        // One sample near the top and one near the bottom, so a curtain that is still on its way
        // down fails.
        const QImage stage = window.grab("imagesManager");
        return stage.pixelColor(30, 2).lightness() < 80
               && stage.pixelColor(30, stage.height() - 3).lightness() < 80;
    };
    EXPECT_TRUE(hidesTheStage());

    setKey("curtain", false);
    client.clock().advance(5s);
    // The rise may take time to finish and is waited for, whereas the fall below must be complete
    // in the very next picture.
    EXPECT_TRUE(window.waitUntilGone("curtain"));
    setKey("curtain", true);
    EXPECT_TRUE(hidesTheStage());
}
