/*
 * Checks which tab of the stage is selected and how the strip of tabs looks. The presenter's
 * choice arrives as room state and the attendee's as a tap, and whichever came last wins. A room
 * may have two areas, each with its own selected tab and an open flag in the layout, although the
 * client shows one tab at a time. Further tests cover rooms without any tabs, the colours, what a
 * screen reader is told, and a strip too narrow for its tabs.
 */
#include "support/ClientTest.h"
#include "support/Clips.h"

// Inherits the constructors of ClientTest so that a derived fixture can run the same helpers on
// another device.
class StageTabs : public ClientTest
{
protected:
    using ClientTest::ClientTest;

    ImagesManagerComponent &stage() { return client.components().myImagesManager; }
    // Tests compare this pointer with the stage's own components, so they check the tool that is
    // shown and not its label.
    SkinnedComponent *selected() { return stage().myTabNavigator()->selectedContent(); }

    static Value layout(bool left, bool right)
    {
        return Value::Record{{"left", Value::Record{{"open", left}}},
                             {"right", Value::Record{{"open", right}}}};
    }
};

TEST_F(StageTabs, FollowThePresenterAndBetweenTimesTheAttendee)
{
    // Set before entering, so the first selection comes from the state that the client finds and
    // not from a change.
    server.room().state().set("imagesTabNavigatorID", "myWhiteBoard");
    client.enter();
    EXPECT_EQ(selected(), stage().myWhiteBoard.get());
    const QImage whiteboard = window.grab("stageTabs");
    window.screenshot("stage-tabs");

    window.tap("Screen");
    EXPECT_EQ(selected(), stage().myLiveImage.get());
    // The strip must look different once another tab is selected.
    EXPECT_NE(window.grab("stageTabs"), whiteboard);

    setKey("imagesTabNavigatorID", "myMoviePlayer");
    // None of these has any effect in a room with one area.
    setKey("imagesTabNavigatorID", "mySurvey");
    setKey("imagesTabNavigator2ID", "myWhiteBoard");
    setKey("imageTabsLayout", layout(false, true));
    // Removing the presenter's choice does not undo it: the movie player stays selected.
    removeKey("imagesTabNavigatorID");
    EXPECT_EQ(selected(), stage().myMoviePlayer.get());
}

TEST_F(StageTabs, FollowWhicheverOfTwoAreasIsOpen)
{
    // This property gives the room its second area, so imagesTabNavigator2ID now counts.
    server.room().properties.set("imageTabPositions", 1);
    client.enter();
    setKey("imagesTabNavigatorID", "myWhiteBoard");
    setKey("imagesTabNavigator2ID", "myMoviePlayer");
    EXPECT_EQ(selected(), stage().myMoviePlayer.get());

    // Only the left area is open, so its whiteboard is chosen. Closing both changes nothing, the
    // live image is set for the closed right area, and opening both keeps the left one. The
    // whiteboard is therefore still selected at the check.
    setKey("imageTabsLayout", layout(true, false));
    setKey("imageTabsLayout", layout(false, false));
    setKey("imagesTabNavigator2ID", "myLiveImage");
    setKey("imageTabsLayout", layout(true, true));
    EXPECT_EQ(selected(), stage().myWhiteBoard.get());

    setKey("imageTabsLayout", layout(false, true));
    // The left area is closed now, so its new choice stays out of sight and the right area's live
    // image remains.
    setKey("imagesTabNavigatorID", "myMoviePlayer");
    EXPECT_EQ(selected(), stage().myLiveImage.get());
}

TEST_F(StageTabs, IgnoreWhatIsMeantForAToolThatTheRoomLacks)
{
    server.room().properties.set("imageTabs", 0b1010'0000);
    server.room().joinInfo = {{"initialMoviePosition", 5}};
    for (const char *key : {"movieInfo", "mp_mouse", "projectionInfo", "ss_fileInfo", "ss_curLocation",
                            "notes", "cobrowserInfo", "recastPaused", "curtain"}) {
        // The same small record goes to every key, whatever its tool would expect of it.
        server.room().state().set(key, Value::Record{{"name", "x"}});
    }
    client.enter();
    call("vncData", {QByteArray("x"), true, 1});
    call("recastSeekComplete", {1000});
    // This room has no tabs at all, so each of these states and calls finds no tool to take it.
    EXPECT_EQ(stage().myTabNavigator()->length(), 0);
    // The curtain was among the keys set above. It needs no tab, and seeing it shows that the
    // client still works after the rest.
    EXPECT_TRUE(window.shows("curtain"));
}

TEST_F(StageTabs, ShowTheSelectedOneAndTheOneUnderThePointerInTheirOwnColours)
{
    client.enter();
    const ThemeSelector &theme = client.app.ui().theme();
    // Beside the label, within the tab's padding.
    const auto ground = [this](const char *tab) {
        const QRectF label = window.rectOf(tab);
        return window.grab().pixelColor(QPointF(label.left() - 4, label.center().y()).toPoint());
    };

    EXPECT_EQ(ground("Slides"), theme.tabSelected());
    EXPECT_EQ(ground("Screen"), theme.tab());
    window.hover(window.rectOf("Screen").center());
    // Hovering changes the colour of a tab that is not selected.
    EXPECT_EQ(ground("Screen"), theme.tabHover());
    window.tap("Screen");
    // The tap leaves the pointer on the tab. Moving it away makes sure that the colour comes from
    // the selection and not from the pointer.
    window.hover({0, 0});
    EXPECT_EQ(ground("Screen"), theme.tabSelected());
    EXPECT_EQ(ground("Slides"), theme.tab());
}

TEST_F(StageTabs, TellAScreenReaderWhichIsChosen)
{
    window.startScreenReader();
    server.room().state().set("imagesTabNavigatorID", "myWhiteBoard");
    client.enter();
    // The whole list is compared, so exactly one tab may be reported as chosen.
    EXPECT_THAT(window.chosenWithin("stageTabs", QAccessible::PageTab), testing::ElementsAre("Whiteboard"));
    setKey("imagesTabNavigatorID", "myMoviePlayer");
    EXPECT_THAT(window.chosenWithin("stageTabs", QAccessible::PageTab), testing::ElementsAre("Movie"));
    window.tap("Screen");
    EXPECT_THAT(window.chosenWithin("stageTabs", QAccessible::PageTab), testing::ElementsAre("Screen"));
}

TEST_F(StageTabs, FadeOutAtAnEndBeyondWhichTheyGoOn)
{
    client.enter();
    // In the default window neither end of the strip fades.
    EXPECT_FALSE(window.shows("tabsGoBack") || window.shows("tabsGoOn"));
}

class StageTabsOnAPhone : public StageTabs
{
protected:
    // As the phone of the README's example: 960 x 540 at 240 dpi.
    StageTabsOnAPhone()
        : StageTabs({.screen = {"phone", {960, 540}, 240}})
    {
    }
};

TEST_F(StageTabsOnAPhone, FadeOutAtAnEndBeyondWhichTheyGoOn)
{
    client.enter();
    window.screenshot("stage-tabs-phone");
    const QRectF strip = window.rectOf("stageTabs");
    // The strip starts at its first tab, so only its right end has more to show.
    EXPECT_FALSE(window.shows("tabsGoBack"));
    EXPECT_EQ(window.rectOf("tabsGoOn").right(), strip.right());
    // Where the strip is cut, the label fades into the strip's own colour.
    const QPoint cut(qRound(strip.right()) - 1, qRound(window.rectOf("Notes").center().y()));
    EXPECT_TRUE(hasColour(window.grab(), cut, client.app.ui().theme().tab()));

    // Dragging from Notes to Slides pulls the strip to the left until its end is reached, and the
    // fade changes sides.
    window.drag(window.rectOf("Notes").center(), window.rectOf("Slides").center());
    EXPECT_TRUE(window.waitUntilGone("tabsGoOn"));
    EXPECT_EQ(window.rectOf("tabsGoBack").left(), strip.left());
    // After the drag a tab that was cut off before must still react to a tap.
    window.tap("Notes");
    EXPECT_EQ(selected(), stage().myNotes.get());
}
