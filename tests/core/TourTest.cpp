/*
 * Each test walks one route through the client, and runs once for every kind of screen. A route
 * brings up a view by a link, a tap or a change to the room's state, then calls the look helper,
 * which takes a picture and checks every visible button below the window's content item. Views
 * with a text field are looked at a second time with the keyboard open. Routes inside a room start
 * from the same busy room, filled on the server before the client enters, except for the shared
 * screen, which has its own set-up.
 */
#include "devserver/screen/ScreenShare.h"
#include "screen/Capture.h"
#include "support/ClientTest.h"

#include <QAccessible>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

/// Visits every view and popup on each kind of screen. With OSTRELIN_SCREENSHOTS it leaves a picture of each.
class Tour : public testing::WithParamInterface<ScreenKind>, public ClientTest
{
protected:
    Tour()
        : ClientTest({.screen = GetParam()})
    {
    }

    /// Every button has a name, is large enough for a finger and, unless it scrolls, lies within the window.
    void look(const QString &stop)
    {
        // The count is padded to two digits, as in "tour-NAME-01-address", so that the pictures of
        // one test sort in the order of the visit.
        window.screenshot(
            QString("tour-%1-%2-%3").arg(GetParam().name).arg(++m_stops, 2, 10, QChar('0')).arg(stop));
        window.settle();
        // The checks below do not know where they are, so the trace adds the stop to each of their
        // failures.
        SCOPED_TRACE(stop.toStdString());
        checkButtons(*client.stage.contentItem(), false);
    }

    // The open keyboard takes 45 hundredths of the height, rounded down: 360 of 800. A height of 0
    // means closed.
    void setKeyboard(bool open)
    {
        client.device.keyboard().setHeight(open ? client.stage.height() * 45 / 100 : 0);
    }

    // The field is tapped first, so that it has the focus when the keyboard comes and the view has
    // to move it clear. On a stage 800 high with a keyboard of 360, its lower edge may lie at 440
    // at most. The keyboard is closed again for the next stop.
    void lookWithKeyboard(const QString &stop, const QString &field)
    {
        window.tap(field);
        setKeyboard(true);
        look(stop + "-keyboard");
        EXPECT_LE(window.rectOf(field).bottom(), client.stage.height() - client.device.keyboard().height())
            << qPrintable(stop);
        setKeyboard(false);
    }

    void enterBusyRoom()
    {
        server.room().properties.merge(
            {{"sharedFolderTab", 1}, {"welcomeMsg", "welcome to the spring briefing."}});
        server.room().users().merge(
            {{"1",
              Value::Record{{"name", "Patricia Okonkwo-Lindqvist"}, {"role", 2}, {"showingCamera", true}}},
             {"2", Value::Record{{"name", "Bob Stone"}, {"role", 1}, {"status", 3}, {"typing", true}}}});
        QImage slide(1280, 720, QImage::Format_RGB32);
        slide.fill(Qt::darkCyan);
        server.room().state().set("ss_fileInfo", server.serveSlides("talk", {slide}));
        server.room().state().set("ss_curLocation", Value::Record{{"slide", 0}});
        server.folder().addFile("Agenda for the spring briefing.pdf", "agenda");
        client.enter();
        ASSERT_TRUE(window.waitFor("imgSlide"));
        // Said only once the slide is shown, so the message reaches a client that is already in
        // the room.
        server.room().say({{"type", 0},
                           {"authorName", "Bob Stone"},
                           {"authorRole", 1},
                           {"text", "The figures are at www.example.org/report :)"}});
        client.sync();
        client.clock().advance(2s);
    }

private:
    // Walks the item tree downwards. Once it has passed a flickable, `scrolls` stays true for
    // everything below, since such a button may rightly lie outside the window; its name and size
    // are still checked. A hidden child is skipped with all that it contains, and so is a button
    // without width.
    void checkButtons(QQuickItem &item, bool scrolls)
    {
        if (item.inherits("QQuickAbstractButton") && item.width() > 0) {
            // Qt takes a button's text for its name once a screen reader is at work.
            const QString name = item.property("text").toString()
                                 + QAccessible::queryAccessibleInterface(&item)->text(QAccessible::Name);
            // The name joins the button's own text and its accessible name, so it is empty only
            // when both are.
            EXPECT_FALSE(name.isEmpty()) << qPrintable(item.objectName());
            EXPECT_GE(std::min(item.width(), item.height()), client.app.constants().getDPIBasedValue(40))
                << qPrintable(name);
            EXPECT_TRUE(scrolls || QRectF({}, client.stage.size()).contains(Window::rectOf(item)))
                << qPrintable(name);
        }
        for (QQuickItem *child : item.childItems()) {
            if (child->isVisible()) {
                checkButtons(*child, scrolls || item.inherits("QQuickFlickable"));
            }
        }
    }

    // GoogleTest builds a new fixture for each test, so every route counts from 1.
    int m_stops = 0;
};

INSTANTIATE_TEST_SUITE_P(On, Tour, testing::Values(TABLET, PHONE_LANDSCAPE, PHONE_PORTRAIT),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in the name
                             // of a test, so the hyphens have to go.
                             return QString(info.param.name).replace('-', '_').toStdString();
                         });

TEST_P(Tour, OfTheWayIn)
{
    // A login reply without names is what leads the client on to the view that asks for them.
    server.pages().loginReply = {{"firstName", ""}, {"lastName", ""}};
    ASSERT_TRUE(window.waitFor("noArgsView"));
    look("address");
    lookWithKeyboard("address", "loginUrl");

    client.open(server.link() + ",,,,,,,,,,,a@b,,,,,,1,1");
    ASSERT_TRUE(window.waitFor("loginView"));
    look("login");
    lookWithKeyboard("login", "txiPassword");
    // The password field still has the focus from the tap before, so Return sends the login.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitFor("userInfoView"));
    look("names");
    lookWithKeyboard("names", "txiLastName");
}

TEST_P(Tour, OfTheChatSizes)
{
    enterBusyRoom();
    for (const char *size : {"Small", "Large", "Full"}) {
        window.tap(size);
        look(size);
        lookWithKeyboard(size, "messageBox");
    }
    window.tap("No Chat");
    look("no-chat");
    window.tap("Small");
    setKey("qnaSession", Value::Record{{"maxQuestions", 3}});
    window.tap("newQBtn");
    look("question");
}

TEST_P(Tour, OfThePopupsAndTheWayOut)
{
    enterBusyRoom();
    const Value::List choices{Value::Record{{"choice", "Very useful, and I would come again"}},
                              Value::Record{{"choice", "Not yet"}}};
    const std::pair<const char *, Value> keys[] = {
        {"announcement", Value::Record{{"type", 1}, {"text", "We break for ten minutes at half past."}}},
        {"popupHTMLInfo", Value::Record{{"url", "example.org/offer"}}},
        {"runningInstantPoll",
         Value::Record{{"question", "How was it?"}, {"choices", choices}, {"votingEnabled", true}}},
    };
    for (const auto &[key, value] : keys) {
        setKey(key, value);
        look(key);
        // The key is removed and its popup closed before the next one is set, so that no stop
        // shows what the last one left behind.
        removeKey(key);
        client.app.ui().notices().closeAllPopups();
    }
    call("pollPresenceManager", {Value::Record{{"size", 1}}});
    look("presence");
    window.tap("OK");
    window.tap("btnDocuments");
    look("documents");
    window.tap("btnAbout");
    look("about");
    window.tap("btnBack");
    setKey("curtain", Value::Record{{"mediaOptions", Value::Record{{"type", 1}, {"allowMute", true}}}});
    look("curtain");
    // The curtain's key is left set, so the banner is looked at with the curtain still in force.
    setKey("roomActive", false);
    look("banner");

    window.tap("btnExitRoom");
    client.clock().advance(2s);
    look("end");
}

TEST_P(Tour, OfTheSharedScreen)
{
    const Capture capture = Capture::load(u"tight32-1080p"_s);
    devserver::ScreenShare share(server, capture.settings, capture.messages);
    server.room().state().set(u"imagesTabNavigatorID"_s, "myLiveImage");
    // The share is running and has sent its updates before the client enters, so the client has to
    // pick up a screen that is already being shared.
    share.start();
    share.sendUpdates();
    client.enter();
    ASSERT_TRUE(window.waitFor("sharedScreen"));
    client.sync();
    look("screen-fitted");
    // A double tap in the middle takes the picture from fitting the window to its own size.
    window.doubleTap(window.rectOf(u"viewerScroller"_s).center());
    look("screen-own-size");
}
