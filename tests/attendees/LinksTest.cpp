/*
 * Feeds markup to links::convert() and compares what comes back, either whole or with each link
 * shortened to its address and text. The first two tests fix which words become links and which
 * stay as they are. The last one guards the time the search takes on very long words.
 */
#include "attendees/chat/Links.h"

#include "support/Printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

/// Writes each link that the conversion made as [address|text].
QString converted(const QString &markup)
{
    // The address ends at the first apostrophe, so one that belongs to the address has to be
    // written as &apos; there. The text may hold it plainly, as the case of o'müll shows.
    return links::convert(markup).replace(QRegularExpression("<a href='([^']*)' target='_blank'>(.*?)</a>"),
                                          "[\\1|\\2]");
}

} // namespace

TEST(Links, AreMadeOfWholeAddresses)
{
    for (const auto &[markup, expected] : std::initializer_list<std::pair<const char *, const char *>>{
             {"see   www.ab.org/p?q=1 now", "see [http://www.ab.org/p?q=1|http://www.ab.org/p?q=1] now"},
             {"WWW.ab.org", " [http://WWW.ab.org|http://WWW.ab.org]"},
             {"(www.ab.org)", "([www.ab.org|www.ab.org])"},
             {"https://ab.org?a=1&amp;b.", "[https://ab.org?a=1&amp;b.|https://ab.org?a=1&amp;b.]"},
             {"&lt;http://ab.org&gt;", "&lt;[http://ab.org|http://ab.org]&gt;"},
             {"a+b@mail.ab.co.uk.", "[mailto:a+b@mail.ab.co.uk|a+b@mail.ab.co.uk]."},
             {"'o'müll@ab.museum'", "'[mailto:o&apos;müll@ab.museum|o'müll@ab.museum]'"},
             {"a@www.ab.org www.a.bc@d.org",
              "[mailto:a@www.ab.org|a@www.ab.org] [mailto:www.a.bc@d.org|www.a.bc@d.org]"},
             {"http://ab.org/c@d.org", "[http://ab.org/c|http://ab.org/c]@d.org"},
             {"<b>a@b.org</b>", "<b>[mailto:a@b.org|a@b.org]</b>"},
         }) {
        EXPECT_EQ(converted(markup), expected);
    }
}

TEST(Links, AreNotMadeInsideLinksTagsOrOfOtherWords)
{
    for (const QString markup : {"<a href=\"http://ab.org\">see www.ab.org or a@b.org</a>",
                                 "<font face='> www.ab.org'>x</font>", "www.ab a@b ftp://ab.org @ab.org"}) {
        EXPECT_EQ(links::convert(markup), markup);
    }
}

TEST(Links, AreStillFoundBehindAHugeWord)
{
    // A megabyte: a search that started again at each of its characters would never end.
    for (const QString piece : {"a", "a.", "a'", "a@", "w-", " ", "http://"}) {
        const QString word = piece.repeated(1'000'000 / piece.size());
        EXPECT_TRUE(links::convert(word + "! a@b.org").endsWith("a@b.org</a>")) << piece.toStdString();
    }
}
