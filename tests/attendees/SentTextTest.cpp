/*
 * Sends chat lines, announcements, names, polls and user records through a development server to a
 * whole client and compares what its window then shows. Chat goes through the room's say or as raw
 * messages to the connected peers, while announcements and polls are set as keys, and the tests
 * wait for the window to catch up before they look. The cut lengths come from the shown constants;
 * many expected texts build on words(), whose fixed word length lets a cut be computed in
 * characters.
 */
#include "support/ClientTest.h"
#include "support/Heap.h"
#include "support/ReferencedText.h"
#include "ui/text/ShownText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;

/// Other people's texts as they were sent: what is kept of them, how much of them is shown, and how they
/// stand beside the names of their authors.
class SentText : public ClientTest
{
protected:
    static Value::Record from(const QString &name, const QString &text, Value::Record fields = {})
    {
        // The merged-in fields win over the caller's, so the extra fields can add to a line but
        // not change its author, role, text or type.
        fields.merge({{"authorName", name}, {"authorRole", 1}, {"text", text}, {"type", 0}});
        return fields;
    }

    void sendToAll(const RtmpMessage &message)
    {
        for (devserver::Peer *peer : server.media().clients()) {
            peer->send(message);
        }
        client.sync();
    }

    /// The chat row that shows the text.
    QQuickItem &rowShowing(const QString &part)
    {
        EXPECT_TRUE(window.waitForText(part));
        for (QQuickItem *row : window.findAll(u"chatText"_s)) {
            if (Window::textOf(*row).contains(part)) {
                return *row;
            }
        }
        // A reference cannot be null, so a missing row ends the test by an exception; the failed
        // expectation above does not stop it.
        throw std::runtime_error("no chat row shows " + part.toStdString());
    }

    /// Where each character of the part stands, from the left, as the row lays its text out.
    static QList<qreal> placesOf(const QQuickItem &row, const QString &part)
    {
        QTextDocument document;
        document.setDefaultFont(row.property("font").value<QFont>());
        document.setHtml(row.property("text").toString());
        // Font, text and width are taken from the row, since the width decides where the lines
        // break.
        document.setTextWidth(row.width());
        // Asking for the size makes the layout run; lineForTextPosition below needs the lines it
        // creates.
        document.documentLayout()->documentSize();
        const qsizetype start = document.toPlainText().indexOf(part);
        const QTextBlock block = document.findBlock(static_cast<int>(start));
        QList<qreal> places;
        for (qsizetype position = start; position < start + part.size(); ++position) {
            // The layout counts from the start of its block, the search from the start of the
            // document.
            const int inBlock = static_cast<int>(position) - block.position();
            places.append(block.layout()->lineForTextPosition(inBlock).cursorToX(inBlock));
        }
        return places;
    }

    /// Words of five letters and a blank each: "w0001 " and on.
    static QString words(int count)
    {
        QString text;
        for (int word = 1; word <= count; ++word) {
            // Padding to four digits holds the six characters a word up to 9999, so words(600) has
            // 3,600 characters and the first 1,992 are exactly 332 words.
            text += u"w%1 "_s.arg(word, 4, 10, QChar(u'0'));
        }
        return text;
    }
};

TEST_F(SentText, AListOfReferencesToOneTextKeepsOnlyWhatIsShown)
{
    client.enter();
    const QString page = u"abc "_s.repeated(15'000);
    // As many references as the reader takes in one message, which weighs each as a copy of its text.
    constexpr int REFERENCES = 700;
    const double before = heapBytesInUse();
    for (int line = 1; line <= 10; ++line) {
        sendToAll(chatLineOfReferences(u"text"_s, page, REFERENCES, line));
    }
    EXPECT_TRUE(window.waitFor(u"Pat: "_s + page.first(shown::MESSAGE_LENGTH) + shown::MORE));
    // The same references as an author's name are cut at the length of a label, not of a message.
    sendToAll(chatLineOfReferences(u"authorName"_s, page, REFERENCES, 11));
    EXPECT_TRUE(window.waitFor(page.first(shown::LABEL_LENGTH) + shown::MORE + u": Pat"_s));
    // Joined whole, each of these texts would be 42 MB.
    EXPECT_LT(heapBytesInUse() - before, 16e6);
}

TEST_F(SentText, IsCutWhereAPersonHasReadItsLengthAndLosesNothingBeforeThat)
{
    client.enter();
    const QString filler = words(600);
    const QString thumb = u"\U0001F44D\U0001F3FD"_s;
    const QString more = shown::MORE;
    // What a reader sees is what counts: "Tom & Jerry " takes 12 characters and "the link " 9, the
    // tags none, and the > inside the quoted face does not end its tag. The thumb with its skin
    // tone is four UTF-16 units but one character, so it stays whole although 1,999 characters
    // stand before it.
    for (const auto &[sent, shownLine] : std::initializer_list<std::pair<QString, QString>>{
             {u"Tom & Jerry "_s + filler,
              u"Tom & Jerry "_s + filler.first(shown::MESSAGE_LENGTH - 12) + more},
             {u"Tom < Jerry "_s + filler,
              u"Tom < Jerry "_s + filler.first(shown::MESSAGE_LENGTH - 12) + more},
             {u"<a href='http://www.localhost/?a=1&b=2'>the link</a> "_s + filler,
              u"the link "_s + filler.first(shown::MESSAGE_LENGTH - 9) + more},
             {u"<font face='a>b'>"_s + filler + u"</font>"_s, filler.first(shown::MESSAGE_LENGTH) + more},
             {filler.first(1'999) + thumb + filler, filler.first(1'999) + thumb + more},
             {filler.first(1'992) + u"http://www.localhost/a/page "_s, filler.first(1'992) + more},
         }) {
        server.room().say(from(u"Pat"_s, sent));
        EXPECT_TRUE(window.waitFor(u"Pat: "_s + shownLine)) << sent.first(40).toStdString();
    }
    // The address across the cut, last, is gone rather than linked in part.
    EXPECT_FALSE(
        rowShowing(filler.first(1'992) + more).property("text").toString().contains(u"www.localhost"_s));
}

TEST_F(SentText, AFormattedAnnouncementShowsEveryWord)
{
    client.enter();
    QString formatted;
    for (const QString &word : words(300).split(u' ', Qt::SkipEmptyParts)) {
        // Each word of 5 letters carries 39 characters of tags, which makes 13,500 characters for
        // 300 words against 1,800 that show, so a limit on the markup would lose the end.
        formatted += u"<font color='#203040' size='12'>%1</font> "_s.arg(word);
    }
    setKey(u"announcement"_s, from(u"Pat"_s, formatted));
    ASSERT_TRUE(window.waitFor(u"theAnnouncementMessage"_s));
    EXPECT_TRUE(Window::textOf(window.item(u"theAnnouncementMessage"_s)).contains(u"w0300"_s));
}

TEST_F(SentText, ALongAnnouncementCanBeReadToItsEndAndLaysOutOnlyWhatIsInSight)
{
    client.enter();
    const QString text = words(2'000);
    setKey(u"announcement"_s, from(u"Pat"_s, u"<b>"_s + text + u"</b>"_s));
    // Word 401 begins after 2,400 characters, beyond what the announcement window shows by itself.
    EXPECT_FALSE(Window::textOf(window.item(u"theAnnouncementMessage"_s)).contains(u"w0401"_s));
    window.screenshot(u"long-announcement"_s);
    window.tap(u"btnReadWholeAnnouncement"_s);
    ASSERT_TRUE(window.waitFor(u"wholeAnnouncement"_s));
    const QRectF whole = window.rectOf(u"wholeAnnouncement"_s);
    // The end is reached by dragging as a person would; the bound ends the loop if the list does
    // not get there.
    for (int drag = 0; drag < 1'000 && !window.item(u"wholeAnnouncement"_s).property("atYEnd").toBool();
         ++drag) {
        window.drag({whole.center().x(), whole.bottom() - 4}, {whole.center().x(), whole.top() + 4});
    }
    EXPECT_TRUE(window.showsText(u"w1999 w2000"_s));
    window.screenshot(u"whole-announcement"_s);
    EXPECT_LT(window.findAll(u"announcementPiece"_s).size(),
              window.item(u"wholeAnnouncement"_s).property("count").toInt());

    window.tap(u"btnCloseAnnouncement"_s);
    setKey(u"announcement"_s, from(u"Pat"_s, u""_s));
    EXPECT_TRUE(window.waitFor(u"announcementWindow"_s));
    EXPECT_FALSE(window.shows(u"btnReadWholeAnnouncement"_s));
}

TEST_F(SentText, ANameThatTurnsTextAroundLeavesTheMessageInItsOwnOrder)
{
    client.enter();
    // U+202E makes the text after it run from right to left until it is ended; unless the name is
    // kept apart, the message behind it would be reversed too.
    server.room().say(from(u"\u202EHelena"_s, u"hello world 12345"_s));
    const QQuickItem &row = rowShowing(u"hello world 12345"_s);
    // A narrow row may break the line between the words, but never inside one.
    for (const QString &word : {u"hello"_s, u"world"_s, u"12345"_s}) {
        const QList<qreal> places = placesOf(row, word);
        // Equal places would count as sorted, so the last must also lie to the right of the first.
        EXPECT_TRUE(std::ranges::is_sorted(places) && places.first() < places.last())
            << word.toStdString() << " from " << places.first() << " to " << places.last();
    }
}

TEST_F(SentText, AShortenedNameKeepsAWholeCharacter)
{
    server.room().properties.merge({{"usersListPreference", 2}, {"showOnlyFirstName", 1}});
    // A flag is two code points in four UTF-16 units; cutting the last name to its first unit
    // would leave half a character.
    const QString flag = u"\U0001F1EB\U0001F1F7"_s;
    server.room().users().set(
        u"7"_s, Value::Record{{"userID", 7}, {"name", u"Ann "_s + flag + u"lag"_s}, {"role", 1}});
    client.enter();
    EXPECT_TRUE(window.waitFor(u"Ann "_s + flag + u"."_s));
    server.room().say(from(u"Ann "_s + flag + u"lag"_s, u"hi"_s));
    EXPECT_TRUE(window.waitFor(u"Ann "_s + flag + u": hi"_s));
}

TEST_F(SentText, APollShowsEveryChoiceAndLaysOutOnlyThoseInSight)
{
    client.enter();
    constexpr int CHOICES = 250;
    Value::List choices;
    for (int order = 1; order <= CHOICES; ++order) {
        choices.append(Value::Record{{"choice", u"choice %1"_s.arg(order)}, {"order", order}});
    }
    setKey(u"runningInstantPoll"_s,
           Value::Record{{"question", "Which?"}, {"choices", choices}, {"votingEnabled", true}});
    ASSERT_TRUE(window.waitFor(u"choice 1"_s));
    EXPECT_LT(window.findAll(u"pollChoice"_s).size(), CHOICES / 2);
    const QRectF list = window.rectOf(u"pollChoices"_s);
    for (int drag = 0; drag < CHOICES && !window.item(u"pollChoices"_s).property("atYEnd").toBool(); ++drag) {
        window.drag({list.center().x(), list.bottom() - 4}, {list.center().x(), list.top() + 4});
    }
    EXPECT_TRUE(window.shows(u"choice 250"_s));
    window.screenshot(u"long-poll"_s);
}

TEST_F(SentText, ARecordOfManyFieldsRedrawsItsRowOncePerChange)
{
    const auto slotWith = [](int base) {
        Value::Record slot{{"userID", 7}, {"name", "Many"}, {"role", 2}};
        for (int field = 0; field < 100'000; ++field) {
            slot.set(u"f%1"_s.arg(field), base + field);
        }
        return slot;
    };
    server.room().users().set(u"7"_s, slotWith(0));
    client.enter();
    ASSERT_TRUE(window.waitFor(u"Many"_s));
    const User &user = *client.components().myUsersManager.getUser(u"7"_s);
    int changes = 0;
    // Declared after the count, the context object goes first and takes the connection with it
    // before the count is gone.
    const QObject counter;
    QObject::connect(&user, &User::changed, &counter, [&changes] { ++changes; });
    // All 100,000 numbers rise by one, so f99999 goes from 99,999 to 100,000, yet the user reports
    // a single change.
    server.room().users().set(u"7"_s, slotWith(1));
    client.sync();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(user.profile()["f99999"], 100'000);
}
