/*
 * Hands records to a ChatManagerComponent as a server would and reads the outcome from its list
 * model and from the sounds that the context noted. The helpers fill in a default message, add it,
 * and turn the rows back into plain text. Rows, settings and sounds last for a whole test, so a
 * step builds on what the former one left unless it empties the list or the sounds first. The time
 * that markers last is moved by hand through the device's clock.
 */
#include "attendees/chat/ChatManagerComponent.h"
#include "support/Printers.h"
#include "support/TestContext.h"
#include "ui/text/Markup.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

/// The chat manager with no window and no server.
class ChatRules : public testing::Test
{
protected:
    using List = ChatDisplayAreaComponent;

    // The own user is number 100 with role 1. Cases below rely on both: a message with authorUID
    // 100 counts as the user's own, and a role 0 sees other row colours.
    ChatRules() { context.setMyProfile({{"userID", 100}, {"role", 1}}); }

    static Value::Record message(const Value::Record &fields)
    {
        // The given fields are merged last and so win over these defaults. A message that names no
        // authorUID or msgID has neither.
        Value::Record record{{"text", "hi"}, {"type", 0}, {"authorName", "Bob"}, {"authorRole", 1}};
        record.merge(fields);
        return record;
    }

    void add(const Value::Record &fields) { manager.addMessage(message(fields)); }

    /// What a list that held nothing shows of the message.
    QVariant shownOf(const Value::Record &fields, List::Role role)
    {
        // Rows may stand oldest or newest first, so index 0 is surely the new message only when
        // the list was empty before.
        list.removeAllMessages();
        add(fields);
        return list.index(0).data(role);
    }

    /// Without the marks that set the name apart, which nobody sees.
    QString textAt(int row) const
    {
        return markup::toPlainText(list.index(row).data(List::TextFlowRole).toString())
            .remove(u'\u2068')
            .remove(u'\u2069');
    }

    QString texts() const
    {
        QStringList all;
        for (int row = 0; row < list.rowCount(); ++row) {
            all.append(textAt(row).remove("Bob: "));
        }
        return all.join(' ');
    }

    // Each member is built from one above it and destroyed before it, so the order of these
    // declarations matters.
    TestDevice device;
    TestContext context{device};
    ChatManagerComponent manager{context};
    List &list = *manager.myGeneralChatBox().chatDisplayBox();
    // Checks the model's signals and indexes at each change. Fatal ends the run at the first
    // inconsistency, even in a test that looks at nothing but texts.
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ChatRules, NoFieldCanBreakOutOfItsPlaceInTheParagraph)
{
    const auto paragraph = [](const char *color, const char *name, const char *text) {
        // The three values are put in by one call and so in one pass. A name that itself holds %2
        // stays as it is, where chained calls would replace it.
        return QString("<p color='#%1'><span fontWeight='bold'>\u2068%2\u2069: </span>%3</p>")
            .arg(color, name, text);
    };
    // A colour is read as a hexadecimal number and padded, so ff00 becomes 00ff00, and one that
    // can't be read becomes black. A negative or unreadable role turns the name into Status, the
    // control character vanishes, and type 5 has no name at all. Text of the wrong type is still
    // shown if it can be written out, as 42 is.
    for (const auto &[fields, expected] : std::initializer_list<std::pair<Value::Record, QString>>{
             {{{"color", "#ff0000"}}, paragraph("ff0000", "Bob", "hi")},
             {{{"color", "ff00"}, {"response", true}}, paragraph("00ff00", "Bob", "* Private Response * hi")},
             {{{"color", "f' size='48"}}, paragraph("000000", "Bob", "hi")},
             {{{"authorName", "</span>%2\x01"}}, paragraph("000000", "&lt;/span&gt;%2", "hi")},
             {{{"text", "</p><p>"}}, paragraph("000000", "Bob", "&lt;/p&gt;&lt;p&gt;")},
             {{{"authorRole", -1}}, paragraph("000000", "Status", "hi")},
             {{{"authorRole", "x"}, {"text", 42}, {"type", "0"}}, paragraph("000000", "Status", "42")},
             {{{"type", 5}, {"color", "'>"}, {"text", "www.ab.org"}}, "<p color='#000000'>www.ab.org</p>"},
         }) {
        EXPECT_EQ(shownOf(fields, List::TextFlowRole).toString(), expected);
    }
}

TEST_F(ChatRules, DropWhatIsNotForTheGeneralChat)
{
    // A type that is missing or a word is not taken for 0, though the text "0" is, as the cases
    // above show.
    for (const Value &type : Value::List{1, 2, 10, "x", Value()}) {
        add({{"type", type}});
    }
    // A private response gets words put before its text, yet an empty one must not become a row
    // made of these words alone.
    add({{"text", ""}, {"response", true}});
    manager.addMessage("no record");
    // Notices are held back while the room is ending, so the flag has to be cleared before the
    // second half.
    context.roomEnding = true;
    manager.addNotice("late", Constants::ROOM_NOTICE, {});
    EXPECT_EQ(texts(), "");

    context.roomEnding = false;
    context.myPreferences().showOnlyOperatorMessages = true;
    add({{"text", "attendee"}, {"authorUID", 7}});
    // The own message passes the filter although its authorUID is text and the profile's userID is
    // a number. The first message has role 1 and a foreign id, and is dropped.
    add({{"text", "mine"}, {"authorUID", "100"}});
    add({{"text", "organizer"}, {"authorRole", 2}});
    manager.addNotice("notice", Constants::ROOM_NOTICE, {});
    EXPECT_EQ(texts(), "mine organizer *** notice");
}

TEST_F(ChatRules, RingWhenTheMessageOrTheRoomAsks)
{
    constexpr int ON_CHAT = 0b100;
    constexpr int ON_ORGANIZERS = 0b10000;
    // With all switches off, a message rings only by its own sms, sound or response field. History
    // stays silent even with sound set, and the switch for chat does not cover type 5.
    for (const auto &[switches, fields, rings] : std::initializer_list<std::tuple<int, Value::Record, bool>>{
             {0, {{"authorRole", 2}}, false},
             {0, {{"sms", true}}, true},
             {0, {{"sound", true}}, true},
             {0, {{"response", true}}, true},
             {ON_CHAT, {}, true},
             {ON_CHAT, {{"type", 5}}, false},
             {ON_CHAT, {{"isHistory", true}, {"sound", true}}, false},
             {ON_ORGANIZERS, {}, false},
             {ON_ORGANIZERS, {{"authorRole", 2}}, true},
         }) {
        context.setUpRoom({{"audioNotificationPreference", switches}});
        // The context goes on collecting sounds, so without this each case would also see those of
        // the cases before.
        context.playedSounds.clear();
        add(fields);
        // The list holds DING1 once or is empty, so a message with two reasons to ring must still
        // ring once.
        EXPECT_EQ(context.playedSounds, QStringList(rings ? 1 : 0, "DING1")) << switches << Value(fields);
    }
}

TEST_F(ChatRules, MarkAndColourARow)
{
    // The cases fix the precedence: a question beats an answer, and an answer beats a forwarding.
    // A row without an id, of the user's own or with a bgcolor gets no marker. An id of 0 is still
    // an id, and lockedBy alone leaves the row merely new.
    for (const auto &[fields, marker] : std::initializer_list<std::pair<Value::Record, QString>>{
             {{{"q", 1}}, ""},
             {{{"msgID", 1}, {"authorUID", 100}}, ""},
             {{{"msgID", 1}, {"q", 1}, {"answeredBy", "Pat"}}, "MessageQuestion"},
             {{{"msgID", 1}, {"forwardedBy", "Pat"}, {"answeredBy", "Pat"}}, "MessageAnswered"},
             {{{"msgID", 1}, {"forwardedBy", "Pat"}}, "MessageForwarded"},
             {{{"msgID", 1}, {"q", 1}, {"bgcolor", 0xFF}}, ""},
             {{{"msgID", 0}, {"lockedBy", "Pat"}}, "MessageNew"},
         }) {
        EXPECT_EQ(shownOf(fields, List::MarkerRole).toString(), marker) << Value(fields);
    }
    // The row of the last case is still at index 0 and its marker lasts eight seconds: it is there
    // after 7999 ms and gone one millisecond later.
    device.clock().advance(7999ms);
    EXPECT_EQ(list.index(0).data(List::MarkerRole), "MessageNew");
    device.clock().advance(1ms);
    EXPECT_EQ(list.index(0).data(List::MarkerRole), "");

    // A bgcolor wins over a colorMark, but a bgcolor of 0 counts as none, so the second row is
    // green. For role 0 the colorMark is not shown and the row stays white.
    EXPECT_EQ(shownOf({{"colorMark", 0xFF00}, {"bgcolor", 0xFF}}, List::BackgroundRole), QColor(Qt::blue));
    EXPECT_EQ(shownOf({{"colorMark", 0xFF00}, {"bgcolor", 0}}, List::BackgroundRole), QColor(Qt::green));
    context.setMyProfile({{"role", 0}});
    EXPECT_EQ(shownOf({{"colorMark", 0xFF00}}, List::BackgroundRole), QColor(Qt::white));
}

TEST_F(ChatRules, TheCapDropsTheOldestRowAlsoOfASortedList)
{
    // The list holds 1001 rows, so the 1002nd message pushes out id 1. The order is still oldest
    // first, which puts 2 at the top.
    for (int id = 1; id <= 1002; ++id) {
        add({{"msgID", id}, {"text", id}});
    }
    EXPECT_EQ(list.rowCount(), 1001);
    EXPECT_EQ(textAt(0), "Bob: 2");

    // The first message with a bgcolor turns the list round: from here on the highest id is on top
    // and the oldest row is the last. The late 1003 is sorted in below 1004, and the row without
    // an id keeps the place it had on arrival.
    add({{"msgID", 1004}, {"text", "highlighted"}, {"bgcolor", 0xFF}});
    add({{"text", "no-id"}});
    add({{"msgID", 1005}, {"text", 1005}});
    add({{"msgID", "1003"}, {"text", 1003}});
    EXPECT_EQ(list.rowCount(), 1001);
    EXPECT_TRUE(texts().startsWith("1005 no-id highlighted 1003 1002"));
    // Four more messages dropped the ids 2 to 5, now from the bottom, so 6 is the last row.
    EXPECT_EQ(textAt(1000), "Bob: 6");
}

TEST_F(ChatRules, RemoveEveryIdInAnyOrder)
{
    add({{"text", "no-id"}});
    for (const int id : {3, 4, 5}) {
        add({{"msgID", id}, {"text", id}});
    }
    // The ids count only within the named chat: this call leaves row 4 of the general chat alone.
    manager.removeMessages(Value::List{4}, Constants::CUSTOM_CHAT);
    // Values that are no id are skipped, and null must not match the row that has none. The text
    // "3" does remove row 3.
    manager.removeMessages(Value::List{5, 99, nullptr, "x", "3"}, Constants::GENERAL_CHAT);
    // Lets the marker time of the removed rows run out, which must not disturb those that are
    // left.
    device.clock().advance(8s);
    EXPECT_EQ(texts(), "no-id 4");
}

TEST_F(ChatRules, RemoveFromAMillionIdsEachIdOnceAndTheFirstRowOfIt)
{
    for (const int id : {3, 1, 3, 2, 3}) {
        add({{"msgID", id}, {"text", id}});
    }
    Value::List ids;
    // The halves match nothing: 1.5 must not be cut to 1, or row 1 would go. The list names 3
    // twice, once as text, which removes the first two of the three rows with that id. Its size
    // also makes a search through all ids for each row costly.
    for (int id = -500'000; id < 500'000; ++id) {
        ids.append(id == 3 ? Value("3") : Value(id + 0.5));
    }
    ids.append(3);
    ids.append(2);
    manager.removeMessages(ids, Constants::GENERAL_CHAT);
    EXPECT_EQ(texts(), "1 3");
}

TEST_F(ChatRules, AnAnnouncementRingsIfTheRoomAsksAndLoopsUntilItIsHidden)
{
    const Value announcement = message({{"type", 1}, {"playNonStop", true}});
    manager.displayAnnouncement(announcement);
    EXPECT_TRUE(context.playedSounds.isEmpty());

    context.setUpRoom({{"audioNotificationPreference", 1}});
    manager.displayAnnouncement(announcement);
    // An announcement without playNonStop doesn't end the loop that the one before it started.
    manager.displayAnnouncement(message({{"type", 1}}));
    EXPECT_EQ(context.loopingSound, "DING1");
    manager.displayAnnouncement({});
    EXPECT_EQ(context.loopingSound, "");

    // A loop that the announcement did not start has to survive its hiding, so the manager can't
    // simply silence whatever is playing.
    context.loopingSound = "another";
    manager.displayAnnouncement({});
    EXPECT_EQ(context.loopingSound, "another");
}
