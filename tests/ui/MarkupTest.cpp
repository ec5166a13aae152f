/*
 * Checks how markup from messages is turned into rich text, and how long texts are cut or divided.
 * The filter tests let a QTextDocument read the output and compare a compact notation of the
 * result, so they judge what a reader would see and not the exact tags. The tests of cutting and
 * dividing compare the markup itself, since there the closing and reopening of tags matters. One
 * test goes through a real window, to follow a tapped link out to the device.
 */
#include "ui/text/Markup.h"

#include "ui/UiFixture.h"
#include "ui/text/ShownText.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The filter puts this invisible character into very long words as a place to break, so
// comparisons have to remove or count it.
constexpr QChar ZERO_WIDTH_SPACE = u'\u200B';

/// What Qt makes of the filter's output: each run with its formats, as "text{b,#ff0000}", and "|" between
/// blocks.
QString asShown(const QString &source, const markup::Options &options = {})
{
    QTextDocument document;
    document.setHtml(markup::toRichText(source, options));
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            if (format.isImageFormat()) {
                // Just the file name of a picture is kept, so a packaged picture reads as "[Exit]"
                // wherever it is stored.
                line += u"[%1]"_s.arg(QUrl(format.toImageFormat().name()).fileName());
                continue;
            }
            // Qt may give a link its own underline and colour. Both are left out for links, so
            // that a link shows nothing but its address and the marks that the source asked for.
            const bool isLink = format.isAnchor();
            const int size = format.intProperty(QTextFormat::FontPixelSize);
            // The order is fixed: bold, italic, underline, colour, size, address. Absent marks are
            // empty strings and are dropped before joining, so bold italic text reads "{b,i}" and
            // plain text has no braces.
            QStringList marks{format.fontWeight() > QFont::Normal ? u"b"_s : QString(),
                              format.fontItalic() ? u"i"_s : QString(),
                              format.fontUnderline() && !isLink ? u"u"_s : QString(),
                              format.foreground() != Qt::NoBrush && !isLink
                                  ? format.foreground().color().name()
                                  : QString(),
                              size > 0 ? QString::number(size) : QString(),
                              format.anchorHref()};
            marks.removeAll(QString());
            line += run.fragment().text() + (marks.isEmpty() ? QString() : u"{%1}"_s.arg(marks.join(u',')));
        }
        blocks.append(line);
    }
    // Line breaks and no-break spaces are hard to see in a failure message, so they appear as "/"
    // and "_".
    return blocks.join(u'|').replace(QChar::LineSeparator, u'/').replace(QChar::Nbsp, u'_');
}

using MarkupCases = std::initializer_list<std::pair<const char *, const char *>>;

void expectShown(MarkupCases cases, const markup::Options &options = {})
{
    for (const auto &[source, shown] : cases) {
        EXPECT_EQ(asShown(QString::fromUtf8(source), options), QString::fromUtf8(shown)) << source;
    }
}

} // namespace

TEST(Markup, KeepsSimpleFormattingAndSafeLinks)
{
    expectShown({
        {"", ""},
        {"<p>one</p><P>two<br>three<BR/>four</P>", "one|two/three/four"},
        {"<b>a<i>b</i></b><u>c</u>", "a{b}b{b,i}c{u}"},
        {"<p color='#ff'><span fontWeight='bold'>Ada: </span>hi</p>", "Ada: {b,#0000ff}hi{#0000ff}"},
        {"<FONT COLOR='red' SIZE='20'>a</FONT><font size='9999'>b</font>", "a{#ff0000,20}b{48}"},
        {"<ul><li>a</li><li>b</li></ul>", "•_a|•_b"},
        {"&lt;b&gt; &amp;amp; R&D&nbsp;x", "<b> &amp; R&D_x"},
        {"<a href='HTTPS://h.test/?a=1&amp;b=2' target='_blank'>x</a>", "x{https://h.test/?a=1&b=2}"},
        {"<a href='mailto:a@h.test'>x</a> <a href='www.h.test'>y</a>",
         "x{mailto:a@h.test} y{http://www.h.test}"},
    });
    expectShown({{"a   b", "a b"}});
    expectShown({{"<p>a   b</p>", "a   b"}}, {.preserveWhitespace = true});
    // Black text on a black background would be invisible, so the filter moves its colour to a mid
    // grey.
    expectShown({{"<font color='#000000'>a</font>", "a{#7f7f7f}"}}, {.background = Qt::black});
}

TEST(Markup, LetsNothingThroughThatFetchesRunsOrEscapes)
{
    // What is refused disappears while the text around it stays. A link with a refused address
    // leaves its label, and quotes and angle brackets in an accepted address are percent-encoded,
    // so they cannot end the attribute. CDATA comes out as plain text.
    expectShown({
        {"a<img src='http://h.test/spy.png'>b<img src='Exit'/>", "ab"},
        {"<table background='http://h.test/x'><tr><td>a</td></tr></table>", "a"},
        {"<span style='background-image:url(http://h.test/x);font-size:900px'>a</span>", "a"},
        {"<font color='red;font-size:900px' face='x&apos;;font-size:900px'>a</font>", "a"},
        {"<a href='javascript:alert(1)'>a</a><a href='file:///etc/passwd'>b</a><a href='//h.test'>c</a>",
         "abc"},
        {"<a href='http://h.test/\"&gt;&lt;img src=\"x'>a</a>", "a{http://h.test/%22%3E%3Cimg%20src=%22x}"},
        {"<![CDATA[<img src='x'>]]><!-- c -->", "<img src='x'>"},
    });
    // Even with packaged pictures allowed, a source has to be the bare name of a picture that
    // exists: a web address ending in the same name and an unknown name are both dropped.
    expectShown({{"<img src='Exit'><img src='http://h.test/Exit'><img src='Nothing'>", "[Exit]"}},
                {.packagedImages = true});
}

TEST(Markup, ShowsIllFormedMarkupAsItWasWritten)
{
    // One error turns the whole source into plain text, including the parts that were correct. The
    // last case is properly nested but 5000 levels deep, and it is refused in the same way.
    for (const QString &source :
         {u"<b>open <img src='x'>"_s, u"1 < 2"_s, u"<b><i>x</b></i>"_s, u"</markup><markup>"_s,
          u"<!DOCTYPE a [<!ENTITY e 'x'>]>&e;"_s, u"<b>"_s.repeated(5000) + u"</b>"_s.repeated(5000)}) {
        EXPECT_EQ(asShown(source).remove(ZERO_WIDTH_SPACE), source);
    }
}

TEST(Markup, AFramedTextCannotBreakItsFrame)
{
    // The text is made well-formed by itself before it goes into the frame. If the frame were
    // refused as a whole, the result would start with the written tags and not with "Ada:{b}".
    const auto framed = [](const QString &text) {
        return asShown(u"<p><b>Ada:</b>%1</p>"_s.arg(markup::wellFormed(text)));
    };
    EXPECT_EQ(framed(u"<i>x</i><br>R&D"_s), u"Ada:{b}x{i}/R&D"_s);
    EXPECT_EQ(framed(u"</p><p><b>Bob:</b>"_s), u"Ada:{b}</p><p><b>Bob:</b>"_s);
    EXPECT_EQ(framed(u"a\x01z"_s), u"Ada:{b}az"_s);
    // Half of a surrogate pair is not a character. What takes its place is left open; the frame
    // and the text before it have to survive.
    EXPECT_THAT(framed(u"a"_s + QChar(0xD800) + u"z"_s).toStdString(), testing::StartsWith("Ada:{b}a"));
    // The frame adds a level of nesting of its own. Walking through depths 20 to 39 looks for a
    // text that is accepted alone but becomes too deep once it is framed.
    for (int depth = 20; depth < 40; ++depth) {
        EXPECT_TRUE(framed(u"<i>"_s.repeated(depth) + u"</i>"_s.repeated(depth)).startsWith(u"Ada:{b}"))
            << depth;
    }
}

TEST(Markup, DrawsSmileysOnlyWhereTheyStandAlone)
{
    // A code touching a letter or digit stays text: ":Done" is not a grin and "<30" is not a
    // heart, while a comma may follow. Codes in a link's label are left alone as well.
    expectShown({{":) fine ;-), :d &lt;3", "[SmileySmile] fine [SmileyWink], [SmileyGrin] [SmileyHeart]"},
                 {"Note:Done f(x:) :Done &lt;30", "Note:Done f(x:) :Done <30"},
                 {"<a href='http://h.test'>:)</a>", ":){http://h.test}"}},
                {.smileys = true});
    expectShown({{":)", ":)"}});
}

using HTMLTextComponent = UiFixture;

TEST_F(HTMLTextComponent, OpensATappedLinkOutsideTheClient)
{
    QQuickItem &text =
        showQml(uR"(HTMLTextComponent { htmlText: "<a href='https://h.test/a'>the agenda</a>" })"_s);
    window.tap(u"the agenda"_s);
    EXPECT_THAT(device.openedAddresses, testing::ElementsAre(QUrl(u"https://h.test/a"_s)));

    // Emptying the property has to remove the old text from the window too.
    text.setProperty("htmlText", QString());
    EXPECT_THAT(window.texts(), testing::IsEmpty());
}

TEST(Markup, AHugeWordGetsPlacesToBreakButItsLinkStaysWhole)
{
    const QString address = "http://example.org/" + QString(600, 'a');
    const QString shown = markup::toRichText(QString("<a href='%1'>%1</a>").arg(address));
    // The word has 619 characters and gets two places to break. Both are in the label: the next
    // check finds the address unbroken between its quotes.
    EXPECT_EQ(shown.count(ZERO_WIDTH_SPACE), 2);
    EXPECT_TRUE(shown.contains('"' + address + '"'));
}

TEST(ShownText, ALongTextIsCutWhereAPersonHasSeenItsLengthAndStaysWellFormed)
{
    // The length counts characters as a reader sees them. Tags count nothing, an entity such as
    // "&amp;" counts one, and the thumb with its skin tone counts one although it takes four
    // UTF-16 units. So "a & b & c & " fills all 12 places, and the "d" after it is cut.
    constexpr qsizetype LENGTH = 12;
    const QString more = shown::MORE;
    const QString thumb = u"\U0001F44D\U0001F3FD"_s;
    // The mark for more text goes inside the tags that are open at the cut, which are then closed.
    // A link is not cut in its middle: "ab " and "link texts" make 13 characters, so the link goes
    // as a whole.
    for (const auto &[source, cut] : std::initializer_list<std::pair<QString, QString>>{
             {u"twelve chars"_s, u"twelve chars"_s},
             {u"thirteen char"_s, u"thirteen cha"_s + more},
             {u"<b>bold</b> and more"_s, u"<b>bold</b> and mor"_s + more},
             {u"<p>red and more</p>"_s, u"<p>red and more</p>"_s},
             {u"a <i>b <u>c d e f g</u></i>"_s, u"a <i>b <u>c d e f "_s + more + u"</u></i>"_s},
             {u"a &amp; b &amp; c &amp; d"_s, u"a &amp; b &amp; c &amp; "_s + more},
             {u"a<br>b<br>c<br>"_s, u"a<br/>b<br/>c<br/>"_s},
             {u"Tom & Jerry and more"_s, u"Tom &amp; Jerry "_s + more},
             {u"1 < 2 and 3 > 2"_s, u"1 &lt; 2 and 3 "_s + more},
             {u"<a href='h?a=1&b=2'>go</a> and more words"_s,
              u"<a href=\"h?a=1&amp;b=2\">go</a> and more "_s + more},
             {u"ab <a href='x'>link texts</a>"_s, u"ab "_s + more},
             {u"see www.example.org"_s, u"see "_s + more},
             {u"<font face='a>b'>some long words</font>"_s,
              u"<font face=\"a&gt;b\">some long wo"_s + more + u"</font>"_s},
             {u"<!DOCTYPE a [<!ENTITY e 'x'>]>&e;"_s, u"&lt;!DOCTYPE a "_s + more},
             {u"12345678901\U0001F600"_s, u"12345678901\U0001F600"_s},
             {u"12345678901"_s + thumb + u"x"_s, u"12345678901"_s + thumb + more},
         }) {
        const QString shownPart = shown::markup(source, LENGTH);
        EXPECT_EQ(shownPart, cut) << source.toStdString();
        // Filtering the part again must change nothing, which shows that the cut left neither an
        // open tag nor a split entity.
        EXPECT_EQ(markup::wellFormed(shownPart), shownPart) << source.toStdString();
    }
    // Plain text is cut by the same count, but "<" stays as it is and is not escaped.
    EXPECT_EQ(shown::plainText(u"1 < 2 and 3 > 2"_s, LENGTH), u"1 < 2 and 3 "_s + more);
    EXPECT_EQ(shown::plainText(u"12345678901"_s + thumb + u"x"_s, LENGTH), u"12345678901"_s + thumb + more);
    EXPECT_EQ(shown::plainText(u"\U0001F600"_s, LENGTH), u"\U0001F600"_s);
}

TEST(ShownText, AWholeTextComesInWellFormedPiecesThatKeepAllOfIt)
{
    constexpr qsizetype LENGTH = 12;
    // Tags open at a border are closed in one piece and reopened in the next, so each piece can be
    // shown by itself. A link again stays whole, but here nothing may be lost: "ab a link of
    // words" forms one piece of 18 characters, beyond the limit of 12.
    for (const auto &[source, pieces] : std::initializer_list<std::pair<QString, QStringList>>{
             {u"short"_s, {u"short"_s}},
             {u"twelve chars and twelve more"_s, {u"twelve chars"_s, u" and twelve "_s, u"more"_s}},
             {u"<b>bold words and <i>italic</i> ones</b>"_s,
              {u"<b>bold words a</b>"_s, u"<b>nd <i>italic</i> on</b>"_s, u"<b>es</b>"_s}},
             {u"ab <a href='x'>a link of words</a> c"_s,
              {u"ab <a href=\"x\">a link of words</a>"_s, u" c"_s}},
             {u"Tom & Jerry and more"_s, {u"Tom &amp; Jerry "_s, u"and more"_s}},
             {u"1 < 2 and 3 > 2"_s, {u"1 &lt; 2 and 3 "_s, u"&gt; 2"_s}},
         }) {
        EXPECT_EQ(shown::pieces(source, LENGTH), pieces) << source.toStdString();
    }
}
