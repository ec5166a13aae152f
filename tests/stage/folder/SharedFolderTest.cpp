/*
 * Fills the server's shared folder, lets a client in and checks what reaches the list model, the
 * panel and the links. Changes go in through `entries` or server.folder(), and rows() waits for
 * the client before it reads the list back. Signal spies, RowSteps and Qt's model tester watch how
 * rows come and go, not just how they end up. Two tests need no client: one runs the list model
 * with its own queue of later turns, the other hashes a string.
 */
#include "stage/folder/MD5.h"
#include "support/ClientTest.h"
#include "support/RowSteps.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <deque>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class SharedFolder : public ClientTest
{
protected:
    // The property is set here but client.enter() is left to each test, which can thus fill the
    // folder, or set another value, before the client first looks at the room.
    explicit SharedFolder(const ScreenKind &screen = TABLET)
        : ClientTest({.screen = screen})
    {
        server.room().properties.set("sharedFolderTab", 1);
    }

    SharedFolderComponent &folder() { return *client.components().mySharedFolder; }

    /// Each row's name and icon.
    QStringList rows()
    {
        client.sync();
        const DocumentListModel &model = *folder().sfList();
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            rows += model.at(row).name + ' ' + model.index(row).data(DocumentListModel::IconRole).toString();
        }
        return rows;
    }

    void open(const QString &name)
    {
        // The same button also puts an open panel away, so the panel must be closed when this is
        // called.
        window.tap("btnDocuments");
        window.tap(name);
    }

    std::optional<QByteArray> download(const QUrl &link)
    {
        // Stays empty when the answer comes without a body, as for a refused link. A request that
        // is never answered gives the same value, but also fails the expectation below.
        std::optional<QByteArray> file;
        bool answered = false;
        const auto request = client.app.http().get(link, [&](const std::optional<QByteArray> &body) {
            file = body;
            answered = true;
        });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return file;
    }

    devserver::SharedObject &entries = server.folder().entries();
};

TEST_F(SharedFolder, ListsThePublicDocumentsByNameAndFollowsEachChange)
{
    // Only 1, 3 and 7 get rows: priv must be present and 0, as a number or as text, and the entry
    // must be a record with a name. Entry 3 has a url, which outweighs its .pdf name in the choice
    // of icon.
    entries.merge({
        {"1", Value::Record{{"name", "b.doc"}, {"priv", 0}, {"size", 1500}}},
        {"2", Value::Record{{"name", "C.xls"}, {"priv", 1}, {"size", 2000}}},
        {"3", Value::Record{{"name", "Z.pdf"}, {"priv", "0"}, {"url", "http://example.org/"}}},
        {"4", Value::Record{{"name", "unmarked.doc"}, {"size", 250}}},
        {"5", Value::Record{{"priv", 0}}},
        {"6", "no record"},
        {"7", Value::Record{{"name", "A.pdf"}, {"priv", 0}}},
    });
    client.enter();
    const QAbstractItemModelTester tester(folder().sfList(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Case does not count in the order: b.doc also comes before C.xls further down, where
    // character codes would put the capital first.
    EXPECT_EQ(rows(), QStringList({"A.pdf PDFIcon", "b.doc WordFileAlt", "Z.pdf HTMLIcon"}));
    // Documents that are not listed count too: 1500 + 2000 + 250 = 3750, given in thousands.
    EXPECT_EQ(folder().usedSpace(), 3.75);
    EXPECT_FALSE(entries.isPersistent());

    const QSignalSpy removals(folder().sfList(), &QAbstractItemModel::rowsRemoved);
    // With entry 2 now public the list is A, b, C, Z, and then its first and last rows go. They
    // are not neighbours, hence two removals.
    entries.setField("2", "priv", 0);
    entries.remove("7");
    entries.remove("3");
    EXPECT_EQ(rows(), QStringList({"b.doc WordFileAlt", "C.xls XLSFileAlt"}));
    EXPECT_EQ(removals.size(), 2);

    entries.replace();
    window.tap("btnDocuments");
    EXPECT_TRUE(window.waitFor("No documents have been shared yet."));
    window.screenshot("folder-empty");
}

TEST_F(SharedFolder, ManyDocumentsComeAndGoInOneChangeWhileTheOthersStay)
{
    constexpr int DOCUMENTS = 600;
    const auto entry = [](int number) {
        return Value::Record{{"name", u"Doc %1.pdf"_s.arg(number, 4, 10, QChar(u'0'))}, {"priv", 0}};
    };
    Value::Record all;
    for (int number = 0; number < DOCUMENTS; number += 2) {
        all.set(QString::number(number), entry(number));
    }
    entries.merge(all);
    client.enter();
    const QAbstractItemModelTester tester(folder().sfList(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rows().size(), DOCUMENTS / 2);

    // Runs of neighbours go, of growing length with a stayer between them, and new ones come in between
    // those that stay.
    QStringList gone;
    QStringList expected;
    Value::Record arrivals;
    int runs = 0;
    // Run 1 takes 0 away, keeps 2 and brings 3; run 2 takes 4 and 6, keeps 8 and brings 9. Run r
    // uses up r + 1 of the 300 even numbers, so 23 runs use 299, and a last one takes 598 and ends
    // without a stayer. That makes 24 runs and 23 arrivals.
    for (int number = 0, run = 1; number < DOCUMENTS; ++run, ++runs) {
        for (int end = std::min(number + 2 * run, DOCUMENTS); number < end; number += 2) {
            gone.append(QString::number(number));
        }
        if (number < DOCUMENTS) {
            expected.append(entry(number)["name"].toText() + " PDFIcon");
            arrivals.set(QString::number(number + 1), entry(number + 1));
            expected.append(entry(number + 1)["name"].toText() + " PDFIcon");
            number += 2;
        }
    }
    const QSignalSpy removals(folder().sfList(), &QAbstractItemModel::rowsRemoved);
    const QSignalSpy insertions(folder().sfList(), &QAbstractItemModel::rowsInserted);
    const DocumentListModel &model = *folder().sfList();
    const RowSteps steps(*folder().sfList(), [&](int row) { return model.at(row).name; });
    entries.removeKeys(gone);
    // Lets the removals reach the client as a change of their own before the arrivals are sent.
    client.sync();
    entries.merge(arrivals);
    EXPECT_EQ(rows(), expected);
    // Neighbours must go in one step: one signal for each of the 24 runs, not for each of the 277
    // documents.
    EXPECT_EQ(removals.size(), runs);
    EXPECT_EQ(insertions.size(), arrivals.size());
    EXPECT_EQ(steps.faults(), QStringList());
}

/// The model alone, with its later turns run by the test.
TEST(DocumentList, BringsManyScatteredChangesInAFewRowChangesATurnAndTakesMoreMeanwhile)
{
    std::deque<std::function<void()>> laterTurns;
    // The model hands its postponed work to this callback, so the test decides when each later
    // turn runs.
    DocumentListModel model([&](std::function<void()> call) { laterTurns.push_back(std::move(call)); });
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const RowSteps steps(model, [&](int row) { return model.at(row).name; });
    const auto document = [](int number) {
        return SharedDocument{u"Doc %1.pdf"_s.arg(number, 4, 10, QChar(u'0')), {}, 0};
    };
    const auto rows = [&] {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row) {
            names.append(model.at(row).name);
        }
        return names;
    };
    constexpr int DOCUMENTS = 1000;
    QList<SharedDocument> evens;
    QList<SharedDocument> odds;
    for (int number = DOCUMENTS - 1; number >= 0; --number) {
        (number % 2 == 0 ? evens : odds).append(document(number));
    }
    QSignalSpy changes(&model, &QAbstractItemModel::rowsInserted);
    model.setDocuments(SortedDocuments(evens));
    EXPECT_TRUE(model.isSettled());
    EXPECT_EQ(changes.size(), 1);

    // Each odd document is a row of its own between two even ones.
    changes.clear();
    // The first turn's share of row changes is made within this call, and the rest waits in
    // laterTurns.
    model.changeDocuments({}, SortedDocuments(odds));
    EXPECT_FALSE(model.isSettled());
    EXPECT_EQ(changes.size(), DocumentListModel::MAX_ROW_CHANGES_PER_TURN);
    QStringList shown = rows();
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << shown.join(", ").toStdString();

    // One goes that has been put in, one that has yet to be, and an old one; one more comes.
    model.changeDocuments({document(1), document(DOCUMENTS - 1), document(DOCUMENTS - 2)},
                          SortedDocuments({document(DOCUMENTS)}));
    for (int turn = 0; !laterTurns.empty(); ++turn) {
        ASSERT_LT(turn, DOCUMENTS);
        changes.clear();
        // Emptying the queue first leaves in it just what this call asks for. Only the first
        // waiting call is run and any others are dropped, so one call must be enough to carry the
        // work on.
        std::exchange(laterTurns, {}).front()();
        EXPECT_LE(changes.size(), DocumentListModel::MAX_ROW_CHANGES_PER_TURN);
    }
    EXPECT_TRUE(model.isSettled());
    QStringList expected;
    for (int number = 0; number <= DOCUMENTS; ++number) {
        if (number != 1 && number != DOCUMENTS - 1 && number != DOCUMENTS - 2) {
            expected.append(document(number).name);
        }
    }
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(steps.faults(), QStringList());
}

TEST_F(SharedFolder, ATappedDocumentOpensThroughALinkThatTheFileServerAccepts)
{
    // Holds characters that mean something in an address: & must become %26, + must become %2B,
    // and the % of the literal %25 must itself be encoded, which gives %2525.
    const QString name = u"Q&A (été) 100%25 +1.pdf"_s;
    server.folder().addFile(name, "answers");
    server.folder().addFile("Guide_tarvosa 2.zip", "guide");
    client.enter();
    const qint64 seconds = client.clock().now().toSecsSinceEpoch() + 1;
    // Brings the clock to the middle of the next second: at 200 ms past a second it moves on by
    // 1300 ms, at 700 ms by 800 ms. The link's ts is then `seconds` followed by .5.
    client.clock().advance(1500ms - client.clock().elapsed() % 1s);

    open(name);
    // The panel must be gone, or the first tap of the next open() would close it instead of
    // opening it.
    EXPECT_FALSE(window.shows("sharedFolder"));
    open("Guide_tarvosa 2.zip");
    const QList<QUrl> &links = client.device.openedAddresses;
    ASSERT_EQ(links.size(), 2);
    // The encoded name is joined on after arg(), which would take the %2 in %2B for its second
    // place.
    EXPECT_THAT(links[0].toEncoded().toStdString(),
                testing::HasSubstr(
                    u"/sharedfolders/fileServ_v3.php?userID=%1&roomID=345&ts=%2.5"_s
                        .arg(client.userID(), QString::number(seconds))
                        .toStdString()
                    + "&personalMeetingID=&filename=Q%26A%20(%C3%A9t%C3%A9)%20100%2525%20%2B1.pdf&key="));
    EXPECT_EQ(download(links[0]), "answers");
    EXPECT_TRUE(links[1].query().contains("&roomID=3&"));
    EXPECT_EQ(download(links[1]), "guide");

    // The key in a link depends on the salt, so the link that worked a moment ago is now refused.
    server.folder().salt = "another salt";
    EXPECT_EQ(download(links[0]), std::nullopt);
}

TEST_F(SharedFolder, PicturesAndPagesOpenInsideTheClient)
{
    server.folder().addFile("Chart.PNG", "picture");
    server.folder().addLink("Our site", "https://example.org/about");
    client.enter();
    open("Our site");
    EXPECT_TRUE(window.waitFor("https://example.org/about"));
    window.tap("Close");
    open("Chart.PNG");
    EXPECT_TRUE(window.waitForText("&filename=Chart.PNG&key="));
    EXPECT_TRUE(client.device.openedAddresses.isEmpty());
}

TEST_F(SharedFolder, DrawsTheFileIconsInTheThemesIconTints)
{
    server.folder().addFile("Handout.pdf", "");
    client.enter();
    window.tap("btnDocuments");
    const ThemeSelector &theme = client.app.ui().theme();
    EXPECT_GT(window.pixelsOfTint("imgIcon", theme.color_2_0()), 0);
    window.hover(window.rectOf("imgIcon").center());
    EXPECT_GT(window.pixelsOfTint("imgIcon", theme.color_2_1()), 0);
    EXPECT_EQ(window.pixelsOfTint("imgIcon", theme.color_2_0()), 0);
}

TEST_F(SharedFolder, ARoomWithoutOneHasItsButtonDisabled)
{
    server.room().properties.set("sharedFolderTab", 2);
    client.enter();
    client.sync();
    EXPECT_FALSE(window.item("btnDocuments").isEnabled());
    // The client must not even have joined the folder's shared object.
    EXPECT_EQ(entries.memberCount(), 0);
}

class SharedFolderPanel : public SharedFolder, public testing::WithParamInterface<ScreenKind>
{
protected:
    SharedFolderPanel()
        : SharedFolder(GetParam())
    {
    }
};

TEST_P(SharedFolderPanel, AnyTapPutsItAwayButScrollingDoesNot)
{
    for (const char *name : {"Agenda.doc", "Budget for the coming year, with all of its appendices.xlsx",
                             "Floor plan.png", "Handout.pdf", "Jingle.mp3", "Keynote.pptx", "Sources.zip"}) {
        server.folder().addFile(name, "");
    }
    client.enter();
    window.tap("btnDocuments");
    EXPECT_TRUE(window.rectOf("mainView").contains(window.rectOf("sharedFolder")));
    window.screenshot(u"folder-%1"_s.arg(GetParam().name));

    // Each pass starts with the panel open and ends by opening it again, so it is also open for
    // the tap on the icon after the loop.
    for (const char *target : {"btnDocuments", "Shared documents", "usersManager", "btnAbout"}) {
        EXPECT_TRUE(window.shows("sharedFolder"));
        window.tap(target);
        // The settings stand in the room view's place; the panel must not be there on the way back.
        if (window.shows("btnBack")) {
            window.tap("btnBack");
        }
        EXPECT_FALSE(window.shows("sharedFolder")) << target;
        window.tap("btnDocuments");
    }
    window.tap(*window.findAll("imgIcon").first());
    EXPECT_FALSE(window.shows("sharedFolder"));

    for (int number = 0; number < 30; ++number) {
        server.folder().addFile(u"Week %1.pdf"_s.arg(number), "");
    }
    client.sync();
    window.tap("btnDocuments");
    const QRectF list = window.rectOf("fileList");
    window.drag(list.center(), {list.center().x(), list.top()});
    EXPECT_GT(window.item("fileList").property("contentY").toDouble(), 0);
    EXPECT_TRUE(client.device.openedAddresses.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, SharedFolderPanel,
                         testing::Values(TABLET, PHONE_LANDSCAPE, PHONE_PORTRAIT));

TEST(MD5, TakesTheLowByteOfEachCharacter)
{
    // The low byte of U+0162 is 0x62, the letter b, so the result must be the MD5 of "abc".
    EXPECT_EQ(MD5::hash(u"a\u0162c"_s), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(SharedFolder, NamesEachDocumentOnceToAScreenReader)
{
    window.startScreenReader();
    server.folder().addFile("Handout.pdf", "");
    server.folder().addLink("Our site", "https://example.org/about");
    client.enter();
    window.tap("btnDocuments");
    // This matcher also counts, so a name that is found twice within the list fails the test.
    EXPECT_THAT(window.namesWithin("fileList", QAccessible::Button),
                testing::UnorderedElementsAre("Handout.pdf", "Our site"));
}

TEST_F(SharedFolder, AClearEmptiesALargeFolderInOneRemovalAndItFillsAgain)
{
    constexpr int DOCUMENTS = 2 * Disposal::MIN_ITEMS_FREED_APART;
    Value::Record all;
    for (int number = 0; number < DOCUMENTS; ++number) {
        // Each size of 1000 counts as 1 in usedSpace(), so the total must equal the number of
        // documents.
        all.set(QString::number(number),
                Value::Record{
                    {"name", u"Doc %1.pdf"_s.arg(number, 5, 10, QChar(u'0'))}, {"priv", 0}, {"size", 1000}});
    }
    entries.merge(all);
    client.enter();
    const QAbstractItemModelTester tester(folder().sfList(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(rows().size(), DOCUMENTS);

    const QSignalSpy removals(folder().sfList(), &QAbstractItemModel::rowsRemoved);
    entries.replace();
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(removals.size(), 1);
    EXPECT_EQ(folder().usedSpace(), 0);

    entries.merge(all);
    const QStringList shown = rows();
    EXPECT_EQ(shown.size(), DOCUMENTS);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(folder().usedSpace(), DOCUMENTS);
}

TEST_F(SharedFolder, ChangesThatComeWhileALongListIsReadLandAfterIt)
{
    constexpr int DOCUMENTS = 3 * SharedFolderComponent::MAX_CHANGES_A_TURN;
    const auto entry = [](int number) {
        return Value::Record{{"name", u"Doc %1.pdf"_s.arg(number, 5, 10, QChar(u'0'))}, {"priv", 0}};
    };
    client.enter();
    const QAbstractItemModelTester tester(folder().sfList(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    Value::Record all;
    for (int number = 0; number < DOCUMENTS; ++number) {
        all.set(QString::number(number), entry(number));
    }
    entries.merge(all);
    // Nothing waits for the client between these changes. replace(all) brings 7 back and drops
    // "new", and 8 goes after that. Taken in another order, 7 could be missing, or 8 or "new"
    // could still be there.
    entries.remove(u"7"_s);
    entries.set(u"new"_s, entry(DOCUMENTS));
    entries.replace(all);
    entries.remove(u"8"_s);
    const QStringList shown = rows();
    EXPECT_EQ(shown.size(), DOCUMENTS - 1);
    EXPECT_FALSE(shown.contains(u"Doc 00008.pdf PDFIcon"_s));
    EXPECT_TRUE(shown.contains(u"Doc 00007.pdf PDFIcon"_s));
    EXPECT_FALSE(shown.contains(entry(DOCUMENTS)["name"].toText() + u" PDFIcon"_s));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}
