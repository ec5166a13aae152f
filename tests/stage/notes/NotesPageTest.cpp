/*
 * Converts each markup in two ways, by the single walk of notesPage::fromCompactMarkup() and by
 * pageByTwoConversions(), and expects the same outcome from both. No expected page is written
 * down, since the two conversions serve as the reference. Failures are compared as well, so the
 * walk must also refuse the same markup for the same kind of reason.
 */
#include "TwoConversions.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Turns pages and failures alike into text, so that one comparison covers both and a mismatch
// prints readably. The two kinds of failure stay distinct.
std::string described(const std::variant<QString, notesPage::Failure> &page)
{
    if (const QString *html = std::get_if<QString>(&page)) {
        return html->toStdString();
    }
    return std::get<notesPage::Failure>(page) == notesPage::Failure::Unreadable ? "(unreadable)"
                                                                                : "(unconvertible)";
}

void expectTheConvertersPage(const QString &markup)
{
    // The message is cut to 200 characters because some cases are huge: 250'000 times <a/> is a
    // million characters.
    EXPECT_EQ(described(notesPage::fromCompactMarkup(markup)), described(pageByTwoConversions(markup)))
        << markup.left(200).toStdString();
}

TEST(NotesPage, IsWhatTheTwoConversionsMake)
{
    const QString overloadedTag = [] {
        QString tag = u"<s"_s;
        // Each attribute gets a name of its own, a0 to a500. A repeated name would make the tag
        // ill-formed, and the number of attributes would no longer be what is tried.
        for (int i = 0; i < 501; ++i) {
            tag += u" a%1=''"_s.arg(i);
        }
        return tag + u">a</s>"_s;
    }();
    // The sizes at the end lie on both sides of a bound. The text-field form can be larger than
    // the markup it comes from: a BR becomes a TEXTFORMAT, a P and a FONT, so 83'333 of them make
    // 249'999 elements and 83'334 make 250'002. A d likewise becomes two nested elements, which
    // adds a level of depth.
    const QString cases[] = {
        // What the notes hold.
        u""_s,
        uR"(<d STYLE="ta:CENTER;"><s STYLE="ls:0px;c:#FF0000;fs:14px;ff:'Verdana';">Hi</s></d>)"
        uR"(<BR STYLE="ls:0px;c:#000000;fs:12px;ff:'Verdana';"/><UL><LI><s>a</s></LI><LI><s>b</s></LI></UL>)"_s,
        u"<d> a  b </d><d>\n\t x\ny \r\n</d><d><s> </s><s/></d>"_s,
        u"<LI><s>1</s></LI><LI>2</LI><d>p</d><UL><LI>3</LI></UL><LI/><LI><s STYLE='c:red;'/></LI>"_s,
        u"<d><s STYLE='TA : x;ff:\"Open Sans\";fs:1px2px;c;ls:3:4;color:y;;'>z</s></d>"_s,
        u"<d STYLE='c:a' c='b' COLOR='old' KERNING='1'><BR STYLE='fs:9px;'><b>dropped</b></BR>x</d>"_s,
        u"<P ALIGN='L'><FONT FACE='F'>a</FONT><FONT/></P><DIV>b</DIV><SPAN>c</SPAN>"_s,
        u"<TEXTFORMAT><d>a</d><TEXTFORMAT><LI>b</LI></TEXTFORMAT></TEXTFORMAT><d><s><TEXTFORMAT/></s>c</d>"_s,
        u"<d><b><s STYLE='fs:2px;'/></b></d><d><TEXTFORMAT><s STYLE='fs:3px;'/></TEXTFORMAT></d>"_s,
        u"<UL><UL><LI>a</LI></UL><BR/></UL><d>%41 &amp; &lt;&gt; &quot;&apos; &#65;&#x1F600;</d>"_s,
        u"<d x='&#9;&#10;&#13;a\tb\nc\r\nd&amp;&lt;\"&gt;'>a&#13;&#10;b&#13;c</d>"_s,
        u"<d><!-- c --><?pi x?>a<![CDATA[<b>&amp;\r\n]]>c</d><d a:b='1' é='2'><x:y>3</x:y></d>"_s,
        // Where Qt's reader is lenient: the names of attributes, targets without data, numbers in C's form, a
        // null character after closing brackets, which it drops.
        u"<d a$b='1' a\u0008:1='2' ^='3' \u00D7='4'>x</d>"_s,
        u"<?p$x?><d>&#x0x41;&#x0X42;</d>"_s,
        u"<d>]]"_s + QChar(0) + u"a</d>"_s,
        // What makes no page.
        u"loose"_s,
        u"<d>a</d> <d>b</d>"_s,
        u"<d/>"_s,
        u"<UL>text</UL>"_s,
        // What cannot be read.
        u"<d>a"_s,
        u"&nbsp;"_s,
        u"</BODY><BODY>"_s,
        u"<d>a]]>b</d>"_s,
        u"<!-- a -- b -->"_s,
        u"<?xml version='1.0'?>"_s,
        u"<d a='1' a='2'/>"_s,
        u"<d a='<'/>"_s,
        u"<d a='1'b='2'/>"_s,
        u"<1/><a:b:c/>"_s,
        u"<×/>"_s,
        u"<?p$ x?><d>a</d>"_s,
        u"<d>&#x00x41;</d>"_s,
        u"&#0;&#xFFFE;&#x110000;&#65"_s,
        u"\u0001"_s,
        u"<!DOCTYPE a [<!ENTITY b 'c'>]><d>&b;</d>"_s,
        overloadedTag,
        // At the bounds of depth and size, in each reading.
        u"<d><"_s + QString(4096, u'n') + u" "_s + QString(4096, u'a') + u"='1'/>x</d>"_s,
        u"<a>"_s.repeated(199) + u"</a>"_s.repeated(199),
        u"<a>"_s.repeated(200) + u"</a>"_s.repeated(200),
        u"<d>"_s + u"<a>"_s.repeated(197) + u"<BR/>"_s + u"</a>"_s.repeated(197) + u"</d>"_s,
        u"<d>"_s + u"<a>"_s.repeated(198) + u"</a>"_s.repeated(198) + u"</d>"_s,
        u"<a/>"_s.repeated(249'999),
        u"<a/>"_s.repeated(250'000),
        u"<BR/>"_s.repeated(83'333),
        u"<BR/>"_s.repeated(83'334),
    };
    for (const QString &markup : cases) {
        expectTheConvertersPage(markup);
    }
}

} // namespace
