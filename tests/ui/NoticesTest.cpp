/*
 * Tests the notice windows, the status banner and the web panel, which all appear on one popup
 * layer. Each test opens them through the notices object and then judges the real window by its
 * texts, places and pixels. Time comes from the device's clock, which the tests move by hand, so
 * closing after a delay is exact and needs no waiting. A window is identified by its name, which
 * decides whether it is already open and which one is removed.
 */
#include "ui/UiFixture.h"

#include <QAbstractItemModelTester>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ElementsAre;

class NoticesOnScreen : public UiFixture
{
protected:
    static Notice notice(const QString &name) { return {name, u"Title"_s, u"About "_s + name}; }

    Notices &notices = ui.notices();
    // Checks the model of open popups for consistency through each opening and closing in a test.
    const QAbstractItemModelTester tester{ui.popups().popups()};
};

TEST_F(NoticesOnScreen, TheBannerKeepsItsTextUnlessItIsReplaced)
{
    notices.setAlert(u"A"_s);
    notices.showNotice(notice(u"window"_s));
    // Without the replace argument, a second text is dropped while a banner stands. The first text
    // is also listed last, after those of the window that was opened later.
    notices.setAlert(u"B"_s);
    EXPECT_EQ(window.texts().last(), u"A"_s);
    EXPECT_EQ(window.rectOf(StatusBanner::NAME).toRect(), QRect(212, 342, 600, 85));

    notices.removeNotice(u"window"_s);
    // The third argument lets the new text and the red box take the place of the old banner.
    notices.setAlert(u"B"_s, StatusBanner::RED_ALERT_BOX, true);
    EXPECT_THAT(window.texts(), ElementsAre(u"B"_s));
    const QColor ground = window.grab(StatusBanner::NAME).pixelColor(300, 5);
    // The exact shade is left free: the background counts as red if its red is more than twice its
    // green.
    EXPECT_GT(ground.red(), 2 * ground.green());

    notices.removeAlert();
    // A second removal finds no banner and must do nothing.
    notices.removeAlert();
    EXPECT_THAT(window.texts(), testing::IsEmpty());
}

TEST_F(NoticesOnScreen, TheBannerAndThePanelRoundOnlyTheirTopCorners)
{
    notices.setAlert(u"The room is not active."_s);
    notices.showHTMLIFrame(u"h.test"_s, u"t"_s, -1, 0.3);
    for (const QLatin1String name : {StatusBanner::NAME, HTMLPopupPanel::NAME}) {
        const QImage frame = window.grab(name);
        // Just within the border, in a corner and in the middle of the same edge.
        const int right = frame.width() - 2;
        const int bottom = frame.height() - 2;
        // In a rounded corner the pixel shows what lies behind the frame, so it differs from the
        // middle of the same edge. In a square corner both belong to the border and are equal.
        EXPECT_NE(frame.pixelColor(1, 1), frame.pixelColor(frame.width() / 2, 1)) << name.data();
        EXPECT_NE(frame.pixelColor(right, 1), frame.pixelColor(frame.width() / 2, 1)) << name.data();
        EXPECT_EQ(frame.pixelColor(1, bottom), frame.pixelColor(frame.width() / 2, bottom)) << name.data();
        EXPECT_EQ(frame.pixelColor(right, bottom), frame.pixelColor(frame.width() / 2, bottom))
            << name.data();
    }
}

TEST_F(NoticesOnScreen, TheBannerAndThePanelCastAShadowAsSquareAsTheirBottomCorners)
{
    const auto shadowIsSquare = [this](const QString &name) {
        const QRect frame = window.rectOf(name).toRect();
        const QImage screen = window.grab();
        // Just below the frame: outside its bottom left and right corners, and in the middle.
        const int below = frame.bottom() + 3;
        const QColor middle = screen.pixelColor(frame.center().x(), below);
        // The first comparison proves that there is a shadow at all: without it, the plain
        // background would be the same in all places and would pass. The other two then ask for
        // the same darkness just outside both corners.
        return middle != screen.pixelColor(frame.center().x(), below + 40)
               && screen.pixelColor(frame.left() - 1, below) == middle
               && screen.pixelColor(frame.right() + 1, below) == middle;
    };
    notices.setAlert(u"The room is not active."_s);
    EXPECT_TRUE(shadowIsSquare(StatusBanner::NAME));
    notices.removeAlert();
    notices.showHTMLIFrame(u"h.test"_s, u"t"_s, -1, 0.3);
    EXPECT_TRUE(shadowIsSquare(HTMLPopupPanel::NAME));
}

TEST_F(NoticesOnScreen, ANameOpensOneWindowWhichShowsMarkupAsWritten)
{
    const QPointer first = notices.showNotice(notice(u"<b>first</b>"_s));
    notices.showNotice(notice(u"second"_s));
    // A name that is already open gives no second window, and the caller gets a null pointer.
    EXPECT_EQ(notices.showNotice(notice(u"<b>first</b>"_s)), nullptr);
    EXPECT_THAT(window.texts().filter(u"About"_s), ElementsAre(u"About second"_s, u"About <b>first</b>"_s));

    notices.setAlert(u"Banner"_s);
    notices.showHTMLIFrame(u"h.test"_s);
    notices.closeAllPopups();
    EXPECT_THAT(window.texts(), testing::IsEmpty());
    // Closing destroys the window, so a pointer kept from showNotice has to be a guarded one.
    EXPECT_TRUE(first.isNull());
}

TEST_F(NoticesOnScreen, AWindowClosesInEachOfItsWays)
{
    // The last way uses the timer: the loop has advanced 4999 ms of the 5 s, so one more
    // millisecond closes the window.
    const std::function<void()> ways[] = {
        [this] { window.press(Qt::Key_Escape); }, [this] { window.tap(u"closeButton"_s); },
        [this] { window.tap(u"OK"_s); },          [this] { notices.removeNotice(u"w"_s); },
        [this] { device.clock().advance(1ms); },
    };
    for (const auto &close : ways) {
        Notice timed = notice(u"w"_s);
        timed.closeTime = 5s;
        timed.showCancel = false;
        notices.showNotice(timed);
        device.clock().advance(4999ms);
        // A tap on the message must not close the window, nor may the timer have done so yet.
        window.tap(u"About w"_s);
        // The same name is shown in each round, so a closed window has to release its name, or the
        // next round would stop here.
        ASSERT_TRUE(window.shows(u"w"_s));
        close();
        // The distance from the start of the array is the index of the way that failed.
        EXPECT_FALSE(window.shows(u"w"_s)) << "way " << &close - ways;
    }
}

TEST_F(NoticesOnScreen, FunctionButtonsWorkFirstAndCloseOnlyIfTheyShould)
{
    QStringList done;
    Notice asking = notice(u"w"_s);
    // This button has a label but no action. Tapping it neither closes the window nor adds to the
    // list.
    asking.functionButton1 = {u"Dead"_s};
    // The last value keeps the window open after the action has run.
    asking.functionButton2 = {u"Stay"_s, [&] { done.append(u"stay"_s); }, {}, false};
    KTAlert *alert = notices.showNotice(asking);
    // The action records whether the window is still open when it runs: "go" means that it ran
    // before the closing, "late" would mean after. A button can also be added to a window that is
    // already shown.
    alert->setFunctionButton({u"Go"_s, [&] { done.append(alert->isOpen() ? u"go"_s : u"late"_s); }}, 5);
    // The first two texts, the title and the message, are skipped.
    EXPECT_THAT(window.texts().sliced(2), ElementsAre(u"Dead"_s, u"Stay"_s, u"Go"_s, u"Cancel"_s));

    for (const QString &label : {u"Dead"_s, u"Stay"_s, u"Go"_s}) {
        window.tap(label);
    }
    EXPECT_THAT(done, ElementsAre(u"stay"_s, u"go"_s));
    EXPECT_FALSE(window.shows(u"w"_s));
}

TEST_F(NoticesOnScreen, ATickedBoxSuppressesTheWindowFromThenOn)
{
    int suppressed = 0;
    Notice optional = notice(u"w"_s);
    optional.dontShowKey = u"key"_s;
    optional.onSuppressed = [&] { ++suppressed; };

    // Two taps tick the box and clear it again, so the window still opens in the second round. One
    // tap leaves it ticked, and from then on the window is suppressed and the callback runs in its
    // place.
    for (const int taps : {2, 1}) {
        ASSERT_NE(notices.showNotice(optional), nullptr);
        for (int tap = 0; tap < taps; ++tap) {
            window.tap(u"Don't show this again"_s);
        }
        window.tap(u"Cancel"_s);
    }
    EXPECT_EQ(notices.showNotice(optional), nullptr);
    EXPECT_EQ(suppressed, 1);
}

TEST_F(NoticesOnScreen, AWindowStandsOverItsParentAndGrowsWithItsMessage)
{
    Notice wordy = notice(u"w"_s);
    wordy.message = u"Many words. "_s.repeated(40);
    wordy.parent = &showQml(u"Item { x: 400; y: 100; width: 600; height: 500 }"_s);
    notices.showNotice(wordy);
    // The centre of the parent is 400 + 600 / 2 = 700 and 100 + 500 / 2 = 350; a distance of 1
    // allows for rounding.
    EXPECT_LE((window.rectOf(u"w"_s).center() - QPointF(700, 350)).manhattanLength(), 1);
    EXPECT_LT(window.rectOf(u"textMessage"_s).bottom(), window.rectOf(u"buttonCancel"_s).top());
}

TEST_F(NoticesOnScreen, ThePanelIsPlacedByItsCodeAndRatios)
{
    // Ratios are parts of a stage of 1000 by 800. For "r", 0.5 and 0.75 give 500 by 600, placed 20
    // from the right edge at x = 1000 - 500 - 20 = 480. Values of -1, 0 or NAN fall back to the
    // default of the code, such as 0.9 by 0.6 for "t" and "b", and 70 is held at the full height.
    // An unknown or empty code centres the panel.
    const struct
    {
        QString code;
        double width;
        double height;
        QRect place;
    } cases[] = {
        {u"r"_s, 0.5, 0.75, {480, 100, 500, 600}},   {u"l"_s, -1, -1, {20, 40, 500, 720}},
        {u"t"_s, -1, -1, {50, 10, 900, 480}},        {u"b"_s, NAN, NAN, {50, 310, 900, 480}},
        {u"x"_s, -1, 0.5, {50, 200, 900, 400}},      {u"c"_s, 0, 70, {50, 0, 900, 800}},
        {QString(), 0.5, 0.5, {300, 250, 400, 300}},
    };
    window.resize({1000, 800});
    for (const auto &[code, width, height, place] : cases) {
        notices.showHTMLIFrame({});
        notices.showHTMLIFrame(u"h.test"_s, code, width, height);
        EXPECT_EQ(window.rectOf(HTMLPopupPanel::NAME).toRect(), place) << code.toStdString();
    }
}

TEST_F(NoticesOnScreen, ThePanelReloadsOnlyForANewAddressAndMovesOnlyForANewCode)
{
    notices.showHTMLIFrame(u"h.test/a"_s, u"l"_s);
    const QRectF left = window.rectOf(HTMLPopupPanel::NAME);
    int loads = 0;
    // Connected after the first page has been requested, so the one load counted below is the
    // change from a to b.
    QObject::connect(notices.htmlIFrame()->htmlFrame(), &WebPage::contentChanged, &ui, [&] { ++loads; });

    // The address is new but the code is not, so the new ratios are ignored and the panel keeps
    // its place.
    notices.showHTMLIFrame(u"h.test/b"_s, u"l"_s, 0.3, 0.3);
    EXPECT_EQ(window.rectOf(HTMLPopupPanel::NAME), left);
    notices.showHTMLIFrame(u"h.test/b"_s, u"r"_s);
    EXPECT_GT(window.rectOf(HTMLPopupPanel::NAME).x(), left.x());
    notices.showHTMLIFrame(u"h.test/b"_s, QString());
    const QRectF withoutCode = window.rectOf(HTMLPopupPanel::NAME);
    notices.showHTMLIFrame(u"h.test/b"_s, u"c"_s);
    // No code and "c" give the same place.
    EXPECT_EQ(withoutCode, window.rectOf(HTMLPopupPanel::NAME));
    EXPECT_EQ(loads, 1);

    window.tap(u"Open in browser"_s);
    EXPECT_THAT(device.openedAddresses, ElementsAre(QUrl(u"http://h.test/b"_s)));
    // Opening the page in the browser also closes the panel.
    EXPECT_EQ(notices.htmlIFrame(), nullptr);
}

TEST_F(NoticesOnScreen, ThePanelLoadsNothingButWebAddresses)
{
    for (const QString &address : {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s, u"qrc:/x"_s}) {
        // A good page is loaded first, so the check below shows that a refused address also takes
        // the old page away. The panel itself stays open until it is closed by hand.
        notices.showHTMLIFrame(u"h.test"_s);
        ASSERT_TRUE(window.waitFor(u"http://h.test"_s));
        notices.showHTMLIFrame(address);
        EXPECT_FALSE(window.shows(u"webEngine"_s));
        window.tap(u"Close"_s);
        EXPECT_EQ(ui.popups().count(), 0);
    }
}
