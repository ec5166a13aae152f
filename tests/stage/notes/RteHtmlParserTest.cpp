/*
 * Checks RteHtmlParser in both directions: ParseToRTE() makes the text-field form, ParseToHTML()
 * makes the web form, and StringFormat() returns the latest result. Stored notes take both steps,
 * the output of the first parser being the input of the second. The tables of cases fix the
 * details of each step, and the last test shows that a failed parse leaves the result alone.
 */
#include "stage/notes/RteHtmlParser.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Conversion
{
    const char *input;
    const char *expected;
};

TEST(RteHtmlParser, StoredNotesBecomeHtmlByWayOfTheTextFieldForm)
{
    // Passing false makes the parser read the short names of stored notes, such as d, s and ta.
    // The default, used for the second step, reads the full ones.
    RteHtmlParser compact(false);
    ASSERT_TRUE(compact.ParseToRTE(
        uR"(<d STYLE="ta:CENTER;"><s STYLE="ls:0px;c:#FF0000;fs:14px;ff:'Verdana';">Hi</s></d>)"
        uR"(<BR STYLE="c:#000000;fs:12px;"/><UL><LI><s>a</s></LI><LI><s>b</s></LI></UL>)"_s));
    // The list loses its UL here, as each LI gets a TEXTFORMAT of its own, and the BR becomes a
    // paragraph with an empty FONT. The second step must undo both: neighbouring LI elements share
    // one UL again.
    EXPECT_EQ(
        compact.StringFormat(),
        uR"(<TEXTFORMAT><P ALIGN="CENTER">)"
        uR"(<FONT LETTERSPACING="0" COLOR="#FF0000" SIZE="14" FACE="Verdana">Hi</FONT></P></TEXTFORMAT>)"
        uR"(<TEXTFORMAT><P><FONT COLOR="#000000" SIZE="12"/></P></TEXTFORMAT>)"
        uR"(<TEXTFORMAT><LI><FONT>a</FONT></LI></TEXTFORMAT>)"
        uR"(<TEXTFORMAT><LI><FONT>b</FONT></LI></TEXTFORMAT>)"_s);

    RteHtmlParser full;
    ASSERT_TRUE(full.ParseToHTML(compact.StringFormat()));
    EXPECT_EQ(full.StringFormat(),
              uR"(<DIV STYLE="text-align:CENTER;">)"
              uR"(<SPAN STYLE="letter-spacing:0px;color:#FF0000;font-size:14px;font-family:'Verdana';">)"
              uR"(Hi</SPAN></DIV><BR STYLE="color:#000000;font-size:12px;"/>)"
              uR"(<UL><LI><SPAN>a</SPAN></LI><LI><SPAN>b</SPAN></LI></UL>)"_s);
}

TEST(RteHtmlParser, ConvertsToTheWebForm)
{
    // Line breaks and tabs go while spaces stay, and %41 and %2 must come through as they stand.
    // An LI inside a P gets no UL around it.
    const Conversion cases[] = {
        {"", ""},
        {"<P>\n\t  a  %41\nb <!-- c -->\r\n</P>\n", "<DIV>  a  %41b </DIV>"},
        {"<P><FONT> </FONT><FONT/></P>", "<DIV><SPAN> </SPAN></DIV>"},
        {"<P ALIGN='LEFT'><B><FONT SIZE='9'/></B></P>", R"(<BR STYLE="font-size:9px;"/>)"},
        {"<LI>1</LI><LI>2</LI><P><LI>3</LI></P><LI>4</LI>",
         "<UL><LI>1</LI><LI>2</LI></UL><DIV><LI>3</LI></DIV><UL><LI>4</LI></UL>"},
        {"<TEXTFORMAT LEADING='2'><P KERNING='1'><TEXTFORMAT>a</TEXTFORMAT></P></TEXTFORMAT>",
         "<DIV>a</DIV>"},
        {R"(<p STYLE='x:y;' z='"&lt;>' COLOR='%2'>&amp;&gt;"</p>)",
         R"(<p STYLE="color:%2;x:y;" z="&quot;&lt;>">&amp;&gt;"</p>)"},
    };
    for (const auto &[input, expected] : cases) {
        RteHtmlParser parser;
        EXPECT_TRUE(parser.ParseToHTML(QString::fromUtf8(input))) << input;
        EXPECT_EQ(parser.StringFormat().toStdString(), expected);
    }
}

TEST(RteHtmlParser, ConvertsToTheTextFieldForm)
{
    // In the first style a colour without a value is passed over, the last one wins, and color:b:c
    // gives just b. Property names are trimmed and may be in capitals, but the value keeps its
    // leading space.
    const Conversion cases[] = {
        {"loose", "loose"},
        {"<DIV STYLE='TEXT-ALIGN : right;c:red;color;color:a;color:b:c'/>",
         R"(<P ALIGN=" right" COLOR="b"/>)"},
        {R"(<SPAN STYLE='font-family:"Open Sans"' style='x'/>)", R"(<FONT style="x" FACE="Open Sans"/>)"},
        {"<UL><UL><BR/></UL></UL>", "<UL><P><FONT/></P></UL>"},
    };
    for (const auto &[input, expected] : cases) {
        RteHtmlParser parser;
        EXPECT_TRUE(parser.ParseToRTE(QString::fromUtf8(input))) << input;
        EXPECT_EQ(parser.StringFormat(), u"<TEXTFORMAT>%1</TEXTFORMAT>"_s.arg(QString::fromUtf8(expected)));
    }
}

TEST(RteHtmlParser, AFailureKeepsThePreviousResult)
{
    RteHtmlParser parser;
    ASSERT_TRUE(parser.ParseToHTML(u"<P>kept</P>"_s));

    for (const QString &unconvertible : {u"loose"_s, u"<P>a</P> <P>b</P>"_s, u"<P/>"_s}) {
        EXPECT_FALSE(parser.ParseToHTML(unconvertible)) << unconvertible.toStdString();
    }
    // A thousand attributes with different names, so that it is their number that makes the tag
    // unreadable.
    QString overloadedTag = u"<a"_s;
    for (int i = 0; i < 1000; ++i) {
        overloadedTag += u" a%1 = ''"_s.arg(i);
    }
    for (const QString &unreadable :
         {u"<P>a"_s, u"&nbsp;"_s, overloadedTag + u"/>"_s, u"</BODY><BODY>"_s,
          u"<!DOCTYPE a [<!ENTITY b 'c'>]><P>&b;</P>"_s, u"<a/>"_s.repeated(300'000),
          u"<a>"_s.repeated(100'000) + u"</a>"_s.repeated(100'000)}) {
        EXPECT_FALSE(parser.ParseToRTE(unreadable)) << unreadable.left(20).toStdString();
    }
    // The ten failures above, in both directions, must all have left the first result in place.
    EXPECT_EQ(parser.StringFormat(), u"<DIV>kept</DIV>"_s);
}

} // namespace
