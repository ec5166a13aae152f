/*
 * Plays a user at a real client window against a test server, and checks both what the window
 * shows and what the server was sent. What is set on the room before client.enter() is met on
 * joining, and what is set later arrives as a change. client.sync() stands between an action and
 * its check, so that the messages under way have arrived. Pauses are made by moving the client's
 * clock. Within a test the steps depend on each other, since the room, the open tab and the
 * half-written text carry over.
 */
#include "support/ClientTest.h"

using namespace std::chrono_literals;

class Chat : public ClientTest
{
protected:
    // Speaks as another person with role 2, unless the fields say otherwise. The message is given
    // no msgID here.
    void say(const QString &text, const Value::Record &fields = {})
    {
        Value::Record message{{"text", text}, {"type", 0}, {"authorName", "Pat"}, {"authorRole", 2}};
        message.merge(fields);
        server.room().say(message);
    }

    void write(const QString &text)
    {
        // Filling replaces what the entry held. The text goes to the tab that is open, so in a
        // question the same helper writes a follow-up.
        window.fill("messageBox", text);
        window.press(Qt::Key_Return);
        client.sync();
    }

    /// Whether the text is drawn, from its first line to its last, within the list's frame.
    bool isInView(const QString &text)
    {
        client.sync();
        window.settle();
        client.sync();
        const QQuickItem *row = window.find(text);
        // The row must lie wholly inside the list, with one pixel of tolerance above and below. A
        // text that isn't found counts as not in view.
        return row && window.rectOf("messagesContainer").adjusted(0, -1, 0, 1).contains(Window::rectOf(*row));
    }

    void scrollUp()
    {
        const QRectF list = window.rectOf("messagesContainer");
        // Pulls the content down by 300 pixels, which brings older rows into view and leaves the
        // end of the list.
        window.drag(list.center() - QPointF(0, 150), list.center() + QPointF(0, 150));
        // The list may glide on after the drag, and positions are settled only when it stops. A
        // failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return !window.item("messagesContainer").property("moving").toBool(); }));
    }
};

TEST_F(Chat, ALineGoesOutEscapedComesBackAndReachesASecondClient)
{
    // The second client joins first, so the line reaches it live. For it the line is someone
    // else's and bears a marker, which the writer's own window does not show.
    TestClient second(server);
    second.enter("Bob", "Stone");
    client.enter();

    write("   ");
    write("  1 < 2 &  <b>3</b> ");
    // A single call went out, so the line of blanks was not sent. Blanks at both ends are cut off,
    // the two in the middle stay, and the markup is escaped before sending.
    EXPECT_EQ(sent("sendMessage"),
              QList<Value::List>({{Value::Record{
                  {"text", "1 &lt; 2 &amp;  &lt;b&gt;3&lt;/b&gt;"}, {"color", "000000"}, {"type", 0}}}}));
    EXPECT_TRUE(window.waitFor("Ann Lee: 1 < 2 &  <b>3</b>"));
    EXPECT_TRUE(second.window.waitFor("Ann Lee: 1 < 2 &  <b>3</b>"));
    EXPECT_TRUE(second.window.shows("chatMarker"));
    EXPECT_FALSE(window.shows("chatMarker"));

    // The line is empty again and has kept the focus.
    window.type("again");
    window.tap("btnSend");
    EXPECT_TRUE(window.waitFor("Ann Lee: again"));
}

TEST_F(Chat, TypingIsReportedUntilAPauseOrTheSending)
{
    client.enter();
    const auto isTyping = [&] {
        client.sync();
        // Asks the server's record of the user, since it is the others who must learn of the
        // typing.
        return server.room().users().data()[client.userID()]["typing"].toBool();
    };
    // The report lasts three seconds from the last key. The b at 2 s starts them anew, so it still
    // holds 2999 ms later and ends at 5 s.
    window.fill("messageBox", "a");
    client.clock().advance(2s);
    window.type("b");
    client.clock().advance(2999ms);
    EXPECT_TRUE(isTyping());
    client.clock().advance(1ms);
    EXPECT_FALSE(isTyping());

    // Enter on a line of blanks sends nothing, and is no sign of typing either.
    window.fill("messageBox", " ");
    // The blank is typed at 0 s and Return pressed at 2 s. At 3 s the report has ended, whereas a
    // Return that counted as typing would have prolonged it to 5 s.
    client.clock().advance(2s);
    window.press(Qt::Key_Return);
    client.clock().advance(1s);
    EXPECT_FALSE(isTyping());

    // No time passes here: sending ends the report at once.
    write("sent");
    EXPECT_FALSE(isTyping());
}

TEST_F(Chat, TheEntryFollowsTheRoomAndTheOwnPermissions)
{
    client.enter();
    // The reference is kept for the whole test, so the checks are on one item that is switched on
    // and off, not on one made anew.
    const QQuickItem &entry = window.item("messageBox");
    setKey("attendeeChatDisabled", 10);
    EXPECT_FALSE(entry.isEnabled());
    EXPECT_TRUE(window.waitFor("*** Chat has been disabled for attendees."));
    removeKey("attendeeChatDisabled");
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_TRUE(window.waitFor("*** Chat has been enabled for attendees."));

    // False comes before true in both loops, so each leaves the entry enabled. Otherwise the next
    // loop could not tell which condition had locked it.
    for (const bool isAllowed : {false, true}) {
        setKey("roomActive", isAllowed);
        EXPECT_EQ(entry.isEnabled(), isAllowed);
    }
    for (const bool isAllowed : {false, true}) {
        // Here the permissions value 8 locks the entry for this one user and 0 frees it again.
        server.room().users().setField(client.userID(), "permissions", isAllowed ? 0 : 8);
        client.sync();
        EXPECT_EQ(entry.isEnabled(), isAllowed);
    }
    EXPECT_TRUE(window.waitFor("*** An organizer has reenabled your chat entry."));
}

TEST_F(Chat, NoticesTellOfTheRoomButAreLostBehindTheCurtain)
{
    server.room().properties.set("welcomeMsg", "welcome to <b>R&D</b>");
    // The room starts out not privatized, so the later true is a real change and gets its notice.
    server.room().state().set("privatized", false);
    client.enter("<i>Ann", "Lee");
    setKey("privatized", true);
    setKey("roomClosingSoon", true);
    setKey("curtain", Value::Record{{"text", "Soon"}});
    // This change happens behind the curtain. Its notice is not kept for later, so it must be
    // missing even after the curtain is gone.
    setKey("privatized", false);
    removeKey("curtain");
    removeKey("roomClosingSoon");

    window.settle();
    // The match is exact in number: a notice given late or twice would fail it. The name keeps its
    // <i> as plain characters, while the markup of the welcome message is not shown.
    EXPECT_THAT(window.texts().filter("***"),
                testing::UnorderedElementsAre("*** <i>Ann Lee, welcome to R&D",
                                              "*** The chat is now Privatized.",
                                              "*** The room will close in 5 minutes.",
                                              "*** The room will not close in 5 minutes after all."));
}

TEST_F(Chat, ALinkOpensOutsideAndADeletedMessageGoes)
{
    client.enter();
    say("www.example.org/a/long/path/that/takes/more/than/two/lines/of/the/list?a=1&amp;b=2");
    window.tap("chatText");
    EXPECT_EQ(
        client.device.openedAddresses,
        QList{QUrl("http://www.example.org/a/long/path/that/takes/more/than/two/lines/of/the/list?a=1&b=2")});

    // Removes the first message by id 1. The record sent above named no id, so this relies on the
    // server's numbering from 1.
    call("removeMessages", {Value(Value::List{1}), 0});
    EXPECT_TRUE(window.waitFor("No messages yet"));
}

TEST_F(Chat, StaysWithTheNewestRowUntilItIsScrolledAway)
{
    client.enter();
    for (int i = 1; i <= 200; ++i) {
        // The rows hold from none to eight words before the number, so they may wrap to different
        // heights, and the end of the list can't be reckoned from the height of one row.
        say(QString("word ").repeated(i % 9) + QString::number(i));
    }
    say("last");
    EXPECT_TRUE(isInView("Pat: last"));
    // Of 201 rows only those near the view may exist as items, or a long chat would grow slow.
    EXPECT_LT(window.findAll("chatRow").size(), 25);

    // Another font size changes the height of the rows, and the resizing below that of the list.
    // Neither is scrolling by the user, so the newest row must stay in view.
    client.app.myPreferences().chatFontSize = 2;
    client.app.savePreferences();
    EXPECT_TRUE(isInView("Pat: last"));
    window.resize({1024, 700});
    EXPECT_TRUE(isInView("Pat: last"));

    // Once the user has scrolled away, a resize must not pull the list back. A new message does.
    scrollUp();
    window.resize({1024, 768});
    EXPECT_FALSE(isInView("Pat: last"));
    say("later");
    EXPECT_TRUE(isInView("Pat: later"));

    // A message with a bgcolor turns the order round, so the newest row is now the topmost and the
    // list has to follow it there.
    say("highlighted", {{"bgcolor", 0xFFF3C4}});
    say("newest");
    EXPECT_TRUE(isInView("Pat: newest"));
    EXPECT_LT(window.rectOf("Pat: newest").top(), window.rectOf("Pat: highlighted").top());
}

TEST_F(Chat, KeepsItsRowsAndAHalfWrittenLineThroughTheAboutView)
{
    client.enter();
    say("hello");
    window.fill("messageBox", "half a");
    // Read before the visit to the other view, as the measure for the larger size chosen there.
    const int mediumSize = window.item("Pat: hello").property("font").value<QFont>().pixelSize();
    window.tap("btnAbout");
    window.tap("Large");
    window.tap("btnBack");

    EXPECT_EQ(window.item("messageBox").property("text"), "half a");
    EXPECT_GT(window.item("Pat: hello").property("font").value<QFont>().pixelSize(), mediumSize);
}

TEST_F(Chat, TheUsersListMakesRoomForTheSoftKeyboard)
{
    client.enter();
    SoftKeyboard &keyboard = client.device.keyboard();
    // The keyboard is up but the message entry has no focus, so the layout must not react yet.
    keyboard.setHeight(300);
    EXPECT_TRUE(window.shows("usersManager")) << "The keyboard is someone else's.";

    window.tap("messageBox");
    EXPECT_FALSE(window.shows("usersManager"));
    // The chat ends at 60 + 408 = 468, and the keyboard's 300 below that make 768.
    EXPECT_EQ(window.rectOf("chatManager"), QRectF(0, 60, 210, 408));
    keyboard.setHeight(0);
    EXPECT_TRUE(window.shows("usersManager"));

    // At this size the users list stays even with the keyboard up, and the chat still ends above
    // it at 468.
    client.room().layout().setChatSize(RoomLayout::CHAT_LARGE);
    keyboard.setHeight(300);
    EXPECT_TRUE(window.shows("usersManager"));
    EXPECT_EQ(window.rectOf("chatManager").bottom(), 468);
}

TEST_F(Chat, AQuestionIsAskedNumberedAnsweredAndClosed)
{
    client.enter();
    const auto answer = [&](int qNo, const char *text) {
        call("qnaAnswer",
             {Value::Record{
                 {"qNo", qNo}, {"no", 1e9}, {"text", text}, {"authorName", "Pat"}, {"authorRole", 2}}});
    };
    // There is no session yet, so the answer must be dropped and not kept for the question that
    // gets number 1 later.
    answer(1, "too early");
    setKey("qnaSession", Value::Record{{"maxQuestions", 2}});
    window.tap("newQBtn");
    // 100001 is the temporary number that the client gives its question. An answer must not reach
    // the question by it.
    answer(100001, "not numbered");
    // Typed without a tap on the entry, so opening a question has to move the focus there.
    window.type("Why <b>?");
    window.press(Qt::Key_Return);
    client.sync();
    answer(1, "Because.");
    answer(7, "for someone else");
    write("Thanks");

    const Value::Record common{{"color", "000000"}, {"type", 5}};
    Value::Record question = common;
    // The first message of a question carries the temporary number. The follow-up carries 1, which
    // the client must have learned from the server in between.
    question.merge({{"text", "Why &lt;b&gt;?"}, {"tempQNo", 100001}});
    Value::Record followUp = common;
    followUp.merge({{"text", "Thanks"}, {"qNo", 1}});
    EXPECT_EQ(sent("sendMessage"), QList<Value::List>({{question}, {followUp}}));
    // Writing in a question reports nothing about the user, unlike typing in the general chat.
    EXPECT_TRUE(sent("setUsersSOProperty").isEmpty());
    EXPECT_TRUE(isInView("Why <b>?"));
    EXPECT_TRUE(isInView("Pat: Because."));
    // The question and the one answer that fits it. The three stray answers left no row.
    EXPECT_EQ(window.findAll("chatRow").size(), 2);

    // The order matters: only a closed question can be seen to reopen, and the deletion comes last
    // because it locks the entry for good.
    for (const auto &[status, isOpen, notice] : {std::tuple{5, false, "This question has now been closed."},
                                                 {1, true, "This question has been reopened."},
                                                 {-1, false, "An organizer has deleted this question."}}) {
        call("qnaStatus", {1, status});
        EXPECT_TRUE(window.waitFor(QString("Status: *** ") + notice));
        EXPECT_EQ(window.item("messageBox").isEnabled(), isOpen);
    }
}

TEST_F(Chat, DamagedCallsShowWhatTheyCanAndDisturbNothingElse)
{
    client.enter();
    setKey("qnaSession", Value::Record{{"maxQuestions", "2"}});
    window.tap("newQBtn");
    write("Why?");
    // All but one of these calls must change nothing. The second answer can still be read, with
    // "1" as its number and 42 as its text, so it is shown, as coming from Status.
    for (const auto &[name, arguments] : std::initializer_list<std::pair<QString, Value::List>>{
             {"addMessage", {}},
             {"addMessage", {"text", 1}},
             {"removeMessages", {"x", "0"}},
             {"updateQnAQuestionNo", {"x", "y"}},
             {"qnaAnswer", {Value::List{1}}},
             {"qnaAnswer", {Value::Record{{"qNo", "1"}, {"no", -1}, {"text", 42}, {"authorRole", "2"}}}},
             {"qnaStatus", {"1", Value::Record()}},
             {"qnaStatus", {}},
         }) {
        call(name, arguments);
    }
    setKey("announcement", "text");
    EXPECT_TRUE(window.waitFor("Status: 42"));
    EXPECT_TRUE(window.item("messageBox").isEnabled());
    EXPECT_FALSE(window.shows("announcementWindow"));

    write("Thanks");
    // The follow-up still bears number 1, so the unreadable renumbering among the calls did not
    // take it away.
    EXPECT_EQ(sent("sendMessage").last().first()["qNo"], 1);
    window.tap("Chat");
    say("still here");
    EXPECT_TRUE(window.waitFor("Pat: still here"));
}

TEST_F(Chat, QuestionsAreLimitedAndEndWithTheirSession)
{
    client.enter();
    setKey("qnaSession", Value::Record{{"maxQuestions", 2}});
    window.tap("newQBtn");
    write("First?");
    window.tap("newQBtn");
    // The limit now leaves room for a third question, but a new one may be started only after the
    // second has been sent.
    setKey("qnaSession", Value::Record{{"maxQuestions", 3}});
    EXPECT_FALSE(window.item("newQBtn").isEnabled()) << "The second question is still pending.";
    write("Second?");
    setKey("qnaSession", Value::Record{{"maxQuestions", 4}});
    EXPECT_TRUE(window.item("newQBtn").isEnabled());

    // The questions share one tab, which shows one of them at a time.
    window.tap("prevQBtn");
    EXPECT_TRUE(window.shows("First?") && window.shows("1 of 2"));
    window.tap("nextQBtn");
    EXPECT_TRUE(window.shows("Second?") && !window.shows("First?"));

    // With the session go its tab and its questions, and the general chat is back in view.
    removeKey("qnaSession");
    EXPECT_TRUE(window.shows("No messages yet"));
    EXPECT_FALSE(window.shows("Q&A"));
    // A session that is a plain true instead of a record allows a single question.
    setKey("qnaSession", true);
    EXPECT_TRUE(window.shows("You may ask one question."));
}

TEST_F(Chat, AnAnnouncementShowsOverTheStageUntilItIsClosed)
{
    // Set before the client enters, so someone who joins later sees it too. The picture in the
    // text must leave no trace in what is shown.
    server.room().state().set("announcement",
                              Value::Record{{"type", 1},
                                            {"text", "Break<img src='http://localhost:1/spy'/>"},
                                            {"bgcolor", 0x203040}});
    client.enter();
    EXPECT_TRUE(window.shows("Break"));
    EXPECT_TRUE(window.rectOf("imagesManager").contains(window.rectOf("announcementWindow")));
    // Takes a pixel near the window's top edge to see the announcement's own colour.
    EXPECT_EQ(window.grab("announcementWindow").pixelColor(300, 10), QColor(0x203040));
    window.tap("btnCloseAnnouncement");
    EXPECT_FALSE(window.shows("announcementWindow"));

    // Closing by hand holds for that one announcement: the next opens the window again.
    setKey("announcement", Value::Record{{"text", "See www.example.org"}});
    EXPECT_TRUE(window.shows("See http://www.example.org"));
    removeKey("announcement");
    EXPECT_FALSE(window.shows("announcementWindow"));
}

TEST_F(Chat, TellsAScreenReaderWhichTabAndWhichSizeAreChosen)
{
    window.startScreenReader();
    client.enter();
    setKey("qnaSession", true);
    client.clock().advance(2s);
    // A new session opens its tab and chooses it, which is why the other tests write a question
    // without tapping Q&A first.
    EXPECT_THAT(window.namesWithin("chatManager", QAccessible::PageTab), testing::ElementsAre("Chat", "Q&A"));
    EXPECT_THAT(window.chosenWithin("chatManager", QAccessible::PageTab), testing::ElementsAre("Q&A"));
    EXPECT_THAT(window.chosenWithin("chatSelectorBar", QAccessible::RadioButton),
                testing::ElementsAre("Small"));

    window.tap("Chat");
    window.tap("Large");
    EXPECT_THAT(window.chosenWithin("chatManager", QAccessible::PageTab), testing::ElementsAre("Chat"));
    EXPECT_THAT(window.chosenWithin("chatSelectorBar", QAccessible::RadioButton),
                testing::ElementsAre("Large"));
    // A tap on the chosen one leaves it chosen.
    window.tap("Large");
    EXPECT_THAT(window.chosenWithin("chatSelectorBar", QAccessible::RadioButton),
                testing::ElementsAre("Large"));
}
