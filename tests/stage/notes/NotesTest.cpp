/*
 * Writes packed markup into the room's "notes" state on the server and checks the page that the
 * client makes of it. write() and setNotes() return once the client has finished reading, so a
 * test can look at the page straight away, while setKey() alone leaves the reading under way. With
 * the stub engine the page is judged by the script that fills it; NotesInWebEngine renders it for
 * real and looks at pixels.
 */
#include "support/AddressSanitizer.h"
#include "support/ClientTest.h"
#include "support/Clips.h"
#include "support/HeapPeak.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr double MEGABYTE = 1 << 20;

} // namespace

class Notes : public ClientTest
{
protected:
    explicit Notes(Window::WebEngine webEngine = Window::WebEngine::Stub)
        : ClientTest({.webEngine = webEngine})
    {
        server.room().state().set("imagesTabNavigatorID", "myNotes");
        client.enter();
    }

    /// Qt puts the length before the zlib stream.
    static QByteArray packed(const QByteArray &markup)
    {
        // For empty input qCompress() gives nothing but the four length bytes, so mid(4) would
        // leave no stream at all. The empty case therefore has a stream of its own.
        return markup.isEmpty() ? QByteArray::fromHex("789c030000000001") : qCompress(markup).mid(4);
    }

    void write(const Value &cHTML) { setNotes(Value::Record{{"cHTML", cHTML}}); }

    /// Returns once the client has shown or left them.
    void setNotes(const Value &value)
    {
        setKey("notes", value);
        awaitReading();
    }

    void awaitReading()
    {
        // A failed ASSERT leaves just this function, and the calling test goes on.
        ASSERT_TRUE(waitUntil([this] { return !notes().isReading(); })) << "The notes are never read.";
    }

    NotesComponent &notes() { return *client.components().myImagesManager.myNotes; }

    bool showsExactly(const QString &html)
    {
        // Fills a second page with the expected HTML and compares the scripts, so the tests need
        // not know what a filling script looks like.
        WebPage expected;
        expected.showStaticHtml(html);
        return window.shows("webEngine") && notes().notesText()->fillingScript() == expected.fillingScript();
    }
};

TEST_F(Notes, StayUntilOthersThatMakeAPageReplaceThem)
{
    EXPECT_TRUE(window.shows("emptyNotes"));
    window.screenshot("notes-empty");
    // The notes start with a UTF-8 byte order mark, which must not show up in the page.
    write(packed("\xEF\xBB\xBF<d STYLE='ta:CENTER;'><s>Café</s></d>"));
    const QString html = uR"(<DIV STYLE="text-align:CENTER;"><SPAN>Café</SPAN></DIV>)"_s;
    EXPECT_TRUE(showsExactly(html));
    EXPECT_FALSE(window.shows("emptyNotes"));

    removeKey("notes");
    // Text between two blocks, even a single space, can be read but makes no page, so the old page
    // stays. Empty markup does make a page, an empty one.
    write(packed("<d>a</d> <d>b</d>"));
    EXPECT_TRUE(showsExactly(html));
    write(packed(""));
    EXPECT_TRUE(showsExactly({}));
}

TEST_F(Notes, ShowADashWhenTheyCannotBeRead)
{
    // The stream that is cut short still holds all its data and lacks just three of the four bytes
    // of its checksum. The last case packs small but unpacks to over 17 million bytes.
    const std::pair<const char *, Value> cases[] = {
        {"missing", {}},
        {"not packed", "<d>a</d>"_ba},
        {"cut short", packed("<d>a</d>").chopped(3)},
        {"ill-formed", packed("<d>a")},
        {"nested without end", packed("<d>"_ba.repeated(100'000) + "</d>"_ba.repeated(100'000))},
        {"too large to unpack", packed("<d>a</d><!--" + QByteArray(17'000'000, 'a') + "-->")},
    };
    for (const auto &[what, cHTML] : cases) {
        // Puts a proper page up before each case, so that the dash cannot be left over from the
        // case before.
        write(packed("<d>sound</d>"));
        write(cHTML);
        EXPECT_TRUE(showsExactly("-")) << what;
    }
}

TEST_F(Notes, TakeEveryValueButNullAndFalseAsNewNotes)
{
    const std::pair<const char *, Value> unreadable[] = {{"empty text", ""}, {"zero", 0}};
    for (const auto &[what, value] : unreadable) {
        write(packed("<d>sound</d>"));
        setNotes(value);
        EXPECT_TRUE(showsExactly("-")) << what;
    }
    const auto shown = [&] { return notes().notesText()->fillingScript(); };
    for (const Value &nothing : {Value(nullptr), Value(false)}) {
        write(packed("<d>sound</d>"));
        const QString sound = shown();
        setNotes(nothing);
        EXPECT_EQ(shown(), sound) << nothing.toText().toStdString();
    }
}

TEST_F(Notes, AreReadOnceInTheirLastFormWhenAChangeListWritesThemManyTimes)
{
    const QSignalSpy shown(notes().notesText(), &WebPage::contentChanged);
    // The twenty writes go out as one change list, so the client may show version 20 alone and
    // must change the page just once.
    server.room().state().together([this] {
        for (int version = 1; version <= 20; ++version) {
            server.room().state().set(
                u"notes"_s, Value::Record{{"cHTML", packed("<d>" + QByteArray::number(version) + "</d>")}});
        }
    });
    client.sync();
    awaitReading();
    EXPECT_TRUE(showsExactly(u"<DIV>20</DIV>"_s));
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(Notes, AreShownInTheOrderWrittenWhileEarlierOnesAreStillBeingRead)
{
    // Long enough to be read for many turns of the window's event loop.
    const QByteArray slow = "<d>" + "<s>slow</s>"_ba.repeated(200'000) + "</d>";
    setKey("notes", Value::Record{{"cHTML", packed(slow)}});
    // Makes sure that the slow notes are still being read when the next ones are written;
    // otherwise the order would not be put to the test.
    EXPECT_TRUE(notes().isReading());
    write(packed("<d>last</d>"));
    EXPECT_TRUE(showsExactly(u"<DIV>last</DIV>"_s));

    // The client goes with these still being read.
    setKey("notes", Value::Record{{"cHTML", packed(slow)}});
}

TEST_F(Notes, CostAboutWhatTheDocumentThatTheyShowDoes)
{
    // A paragraph of that many runs, and the page of the same length as one run of as many letters. The
    // sanitizer reads markup many times slower, and would keep the client from answering within a wait.
#ifdef OSTRELIN_ASAN
    constexpr int RUNS = 60'000;
#else
    constexpr int RUNS = 239'000;
#endif
    const QByteArray many = "<d>" + "<s>a</s>"_ba.repeated(RUNS) + "</d>";
    // Each run becomes <SPAN>a</SPAN>, 14 characters. A single run has 13 characters of tags, so
    // RUNS * 14 - 13 letters make a page of the same length.
    const QByteArray one = "<d><s>" + QByteArray(RUNS * 14 - 13, 'a') + "</s></d>";
    double peaks[2] = {};
    for (int turn = 0; turn < 2; ++turn) {
        write(packed("<d>-</d>"));
        // Packed before the measuring starts, so that the memory for packing does not count.
        const Value cHTML = packed(turn == 0 ? one : many);
        const HeapPeak peak;
        write(cHTML);
        peaks[turn] = peak.growth();
    }
    // A dash in place of the page would cost little memory and pass the comparison below, so the
    // page's length is checked first.
    EXPECT_GT(notes().notesText()->fillingScript().size(), RUNS * 14);
    EXPECT_LT(peaks[1], peaks[0] + 48 * MEGABYTE) << peaks[0] / MEGABYTE << " MB for one paragraph";
}

class NotesInWebEngine : public Notes
{
protected:
    NotesInWebEngine()
        : Notes(Window::WebEngine::Real)
    {
    }
};

TEST_F(NotesInWebEngine, AreFormattedAndNeitherRunNorFetchAnything)
{
    const QString markup =
        uR"(<d STYLE="ta:CENTER;"><s STYLE="c:#FF0000;fs:60px;">█</s></d><BR STYLE="fs:12px;"/>
<UL><LI><s STYLE="fs:14px;ff:'Verdana';">First point</s></LI><LI><s STYLE="c:#0000FF;">Second point</s></LI></UL>
<d>Thanks<img src="%1"/><script>document.body.innerHTML = ""; fetch("%1")</script></d>)"_s;
    write(packed(markup.arg(server.web().address("/spy").toString()).toUtf8()));
    const auto showsCentredBlock = [&] {
        const QImage page = window.grab("notesText");
        // Red at this point shows that both the centring and the colour have taken effect.
        return hasColour(page, {page.width() / 2, 60}, Qt::red);
    };
    ASSERT_TRUE(waitUntil(showsCentredBlock, 60s));
    window.screenshot("notes");
    // This wait is meant to run out: for 300 ms neither the image nor the script may ask for the
    // address.
    EXPECT_FALSE(waitUntil([&] { return !server.web().requestsTo("/spy").isEmpty(); }, 300ms));
    // The script would have emptied the page, so the block must still be there.
    EXPECT_TRUE(showsCentredBlock());
}

TEST_F(NotesInWebEngine, ReplaceOneAnotherAlsoWhenTheyRunToManyMegabytes)
{
    const auto notes = [](const char *colour, qsizetype blanks) {
        return packed("<d STYLE='ta:CENTER;'><s STYLE='fs:60px;c:"_ba + colour + ";'>█</s></d><d>"
                      + QByteArray(blanks, ' ') + "</d>");
    };
    const auto turns = [this](const QColor &colour) {
        return waitUntil(
            [&] {
                const QImage page = window.grab("notesText");
                return hasColour(page, {page.width() / 2, 60}, colour);
            },
            60s);
    };
    write(notes("#FF0000", 1));
    ASSERT_TRUE(turns(Qt::red));
    write(notes("#00FF00", 1));
    // write() waits for the client to read the notes, not for the engine to draw them, so these
    // may arrive while the green ones are still loading.
    write(notes("#0000FF", 15'000'000));
    EXPECT_TRUE(turns(Qt::blue));
}
