/*
 * Sends texts of a megabyte through each place that shows what others wrote: names, messages,
 * announcements, answers and polls. In each the window must show only the beginning with a mark
 * behind it, at a length that depends on the place. The data underneath stays whole, which is
 * checked on the user, the announcement and the poll's choices.
 */
#include "support/ClientTest.h"
#include "ui/text/ShownText.h"

using namespace Qt::StringLiterals;

/// Texts from other people far longer than anyone reads in their place.
class OutsizedText : public ClientTest
{
protected:
    /// A megabyte of words.
    const QString text = u"abc "_s.repeated(256 * 1024);

    /// What a place of that length shows of the text.
    QString shownPart(qsizetype length) const { return text.first(length) + shown::MORE; }

    // The name, role and text are merged last and win over the given fields, which therefore serve
    // for the rest, such as type or qNo.
    static Value::Record from(const QString &name, const QString &text, Value::Record fields = {})
    {
        fields.merge({{"authorName", name}, {"authorRole", 2}, {"text", text}});
        return fields;
    }
};

TEST_F(OutsizedText, IsShownCutWithAMarkAndKeptWhole)
{
    server.room().users().set(u"7"_s, Value::Record{{"userID", 7}, {"name", text}, {"role", 2}});
    client.enter();
    EXPECT_TRUE(window.waitFor(shownPart(shown::LABEL_LENGTH)));
    EXPECT_EQ(client.components().myUsersManager.getUser(u"7"_s)->name(), text);

    server.room().say(from(u"Pat"_s, text, {{"type", 0}, {"msgID", 1}}));
    // The message is cut by itself and the name is put before it, so the name takes nothing from
    // the length.
    const QString line = u"Pat: "_s + shownPart(shown::MESSAGE_LENGTH);
    EXPECT_TRUE(window.waitFor(line));

    server.room().say(from(text, u"a name too long"_s, {{"type", 0}}));
    // A name that is too long is cut on its own, and the text behind it is still shown.
    EXPECT_TRUE(window.waitFor(shownPart(shown::LABEL_LENGTH) + u": a name too long"_s));

    setKey(u"announcement"_s, from(u"Pat"_s, text));
    EXPECT_TRUE(window.waitFor(shownPart(shown::MESSAGE_LENGTH)));
    EXPECT_EQ(client.app.roomState(u"announcement"_s)["text"], text);

    // An answer is shown only for a question that was asked, so one has to be sent before the
    // answer to number 1.
    setKey(u"qnaSession"_s, Value::Record{{"maxQuestions", 1}});
    window.tap(u"newQBtn"_s);
    window.type(u"Why?"_s);
    window.press(Qt::Key_Return);
    client.sync();
    call(u"qnaAnswer"_s, {from(u"Pat"_s, text, {{"qNo", 1}, {"no", 1}})});
    EXPECT_TRUE(window.waitFor(line));
}

TEST_F(OutsizedText, OfAPollIsShownCutAndKeptWhole)
{
    client.enter();
    Value::List choices;
    for (const int order : {10, 20, 30}) {
        // The number comes first because the three choices would look alike once they are cut.
        choices.append(Value::Record{{"choice", QString::number(order) + text}, {"order", order}});
    }
    setKey(u"runningInstantPoll"_s,
           Value::Record{{"question", text}, {"choices", choices}, {"votingEnabled", true}});
    ASSERT_TRUE(window.waitFor(shownPart(shown::MESSAGE_LENGTH)));
    // Here the number belongs to the text and uses up two characters of the length.
    const QString choice = (u"20"_s + text).first(shown::LABEL_LENGTH) + shown::MORE;
    EXPECT_TRUE(window.shows(choice));
    EXPECT_EQ(client.app.roomState(u"runningInstantPoll"_s)["choices"].at(1)["choice"], u"20"_s + text);
}
