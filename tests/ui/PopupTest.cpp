/*
 * Tests the life of a popup on its layer: opening, placing, dragging, focus, blocking of input and
 * closing. Most tests add the fixture's popup to the layer, act through the window and then look
 * for the popup's frame. Focus is judged by where typed letters arrive, and the device's clock is
 * moved by hand where a step is delayed.
 */
#include "ui/UiFixture.h"
#include "ui/popups/AlertMsg.h"
#include "ui/popups/BaseMobilePopup.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class Popups : public UiFixture
{
protected:
    // Belongs to the fixture and not to the layer, so it can be closed and added again. It is
    // destroyed before the base fixture with its window.
    BaseMobilePopup popup{device.clock(), u"Tests/QuestionPopupSkin.qml"_s};
};

TEST_F(Popups, ShrinkToFitTheStageAndStayCentredAboveTheKeyboard)
{
    window.resize({1000, 600});
    ui.popups().add(popup);
    popup.setMinWidth(950);
    QRectF frame = window.rectOf(u"frame"_s);
    // The popup keeps its own width of 950 while its frame is drawn 900 wide on a stage of 1000.
    // On the wider stage below it returns to the full 950.
    EXPECT_EQ(popup.geometry().width(), 950);
    EXPECT_DOUBLE_EQ(frame.width(), 900);
    EXPECT_LE((frame.center() - QPointF(500, 300)).manhattanLength(), 1);

    window.resize({1200, 700});
    device.keyboard().setHeight(300);
    frame = window.rectOf(u"frame"_s);
    EXPECT_EQ(frame.width(), 950);
    // The keyboard leaves 700 - 300 = 400 of the height, so the centre moves to 200.
    EXPECT_LE((frame.center() - QPointF(600, 200)).manhattanLength(), 1);
}

TEST_F(Popups, FollowADragOfTheHeaderAlsoOffTheScreen)
{
    ui.popups().add(popup);
    const QRectF before = window.rectOf(u"frame"_s);
    const QPointF grip = before.topLeft() + QPointF(200, 10);
    window.drag(grip, grip + QPointF(-450, 60));
    EXPECT_EQ(window.rectOf(u"frame"_s), before.translated(-450, 60));
}

TEST_F(Popups, AnnounceOnlyAClosingByTheCloseButtonWhichAlsoDropsTheirHandlers)
{
    const QSignalSpy closed(&popup, &BasePopup::closed);
    const QSignalSpy closedOnStage(&ui.popups(), &PopupLayer::popupClosed);
    popup.setHandlers([] {}, [] {});
    ui.popups().add(popup);
    // Closing from code is silent and keeps the handlers. The close button, tapped further down,
    // sends both signals and drops them.
    popup.closeMe();
    EXPECT_FALSE(window.shows(u"frame"_s));
    EXPECT_EQ(closed.size() + closedOnStage.size(), 0);
    EXPECT_TRUE(popup.okHandler() && popup.cancelHandler());

    ui.popups().add(popup);
    window.tap(u"closeButton"_s);
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(closedOnStage.size(), 1);
    EXPECT_FALSE(popup.okHandler() || popup.cancelHandler());
}

TEST_F(Popups, OpenWithTheirHandlersAndMayOpenHidden)
{
    int accepted = 0;
    BaseMobilePopup &shown = BasePopup::showPopup(
        ui.popups(), std::make_unique<BaseMobilePopup>(device.clock(), u"Tests/QuestionPopupSkin.qml"_s),
        false, [&] { ++accepted; });
    EXPECT_TRUE(shown.isOpen());
    EXPECT_FALSE(shown.isModal());
    EXPECT_FALSE(window.shows(u"frame"_s));
    // The first call fetches the handler and the second runs it.
    shown.okHandler()();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(shown.cancelHandler());

    shown.setVisible(true);
    EXPECT_TRUE(window.shows(u"frame"_s));
}

TEST_F(Popups, GiveTheFocusToTheirFirstControlTwiceAndKeepTheirStateWhileHidden)
{
    QQuickItem &under = showQml(u"TextField {}"_s);
    ui.popups().add(popup);
    window.type(u"a"_s);
    // Takes the focus away after the opening. Half a second later the popup claims it a second
    // time, so "b" lands behind "a" in the popup's field.
    under.forceActiveFocus();
    device.clock().advance(500ms);
    window.type(u"b"_s);

    popup.setVisible(false);
    EXPECT_FALSE(window.shows(u"frame"_s));
    popup.setVisible(true);
    // Hiding keeps the popup's items alive, so the typed text is still there.
    EXPECT_TRUE(window.shows(u"ab"_s));
}

TEST_F(Popups, ReturnTheFocusToWhereItWas)
{
    showQml(u"TextField { objectName: 'entry' }"_s);
    window.fill(u"entry"_s, u"a"_s);
    ui.notices().setAlert(u"Lost"_s);
    // The banner does not take the focus, so "b" still reaches the entry. The popup does take it
    // and receives the "x", and closing gives it back for the "c".
    window.type(u"b"_s);
    ui.popups().add(popup);
    window.type(u"x"_s);
    popup.closeMe();
    window.type(u"c"_s);
    EXPECT_TRUE(window.shows(u"abc"_s));
}

TEST_F(Popups, BlockInputUnderThemselvesAndEverywhereIfModal)
{
    const QQuickItem &under =
        showQml(u"MouseArea { property int taps; anchors.fill: parent; onClicked: ++taps }"_s);
    ui.popups().add(popup);
    // A point within the frame, 8 pixels from its corner, where the popup has to hold back the
    // tap. The next tap, outside the frame, goes through because this popup is not modal.
    window.tap(window.rectOf(u"frame"_s).bottomLeft() + QPointF(8, -8));
    EXPECT_EQ(under.property("taps"), 0);
    window.tap(QPointF(5, 5));
    EXPECT_EQ(under.property("taps"), 1);

    ui.notices().setAlert(u"Wait"_s, StatusBanner::ALERT_BOX, false, true);
    // The same point outside is now blocked, since the banner was opened as modal by its last
    // argument.
    window.tap(QPointF(5, 5));
    EXPECT_EQ(under.property("taps"), 1);
}

TEST_F(Popups, LeaveTheLayerWhenTheirOwnerDestroysThem)
{
    auto passing = std::make_unique<BaseMobilePopup>(device.clock(), u"Tests/QuestionPopupSkin.qml"_s);
    ui.popups().add(*passing);
    ASSERT_TRUE(window.shows(u"frame"_s));
    // The popup is destroyed while it is open, and the layer must let go of it without being told.
    passing.reset();
    EXPECT_FALSE(window.shows(u"frame"_s));
    EXPECT_EQ(ui.popups().count(), 0);
}

TEST_F(Popups, TheMessagePopupStaysWithinASmallWindowAndCanBeShownAgain)
{
    AlertMsg message(ui);
    const QSignalSpy dismissed(&message, &Popup::removed);
    window.resize({480, 320});
    // Both buttons have to dismiss the message, and the second round shows that one object can be
    // shown again. Each dismissal is signalled once, which makes two in all.
    for (const QString &button : {u"OK"_s, u"closeButton"_s}) {
        message.show(u"Error"_s, u"No language data."_s);
        EXPECT_TRUE(QRectF(0, 0, 480, 320).contains(window.rectOf(u"AlertMsg"_s)));
        window.tap(button);
        EXPECT_FALSE(window.shows(u"No language data."_s));
    }
    EXPECT_EQ(dismissed.size(), 2);
}
