/*
 * Checks the list of a room's users, from the slots in the server's shared object through the
 * users' manager and its list model to the rows on the screen. The tests change slots, wait until
 * the client has taken them in, and compare the names and their order, the number of insertions
 * and removals that the model reports, and the life of the User objects. Numbered crowds make the
 * large changes, with the expected results computed beside them. put() alone waits for nothing, so
 * a sync or listed() must come before a look at the client.
 */
#include "core/room/Room.h"
#include "support/ClientTest.h"
#include "support/RowSteps.h"
#include "ui/theme/StyleSheet.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class Users : public ClientTest
{
protected:
    // Replaces the whole slot: fields of an earlier put that are left out here are gone from the
    // server. The three named arguments win over the same keys in fields.
    void put(int userID, const QString &name, int role, Value::Record fields = {})
    {
        fields.merge({{"userID", userID}, {"name", name}, {"role", role}});
        server.room().users().set(QString::number(userID), fields);
    }

    void change(const QString &userID, const QString &field, const Value &value)
    {
        server.room().users().setField(userID, field, value);
        client.sync();
    }

    void enter()
    {
        client.enter();
        // The tester needs the model, so it is made after the client has entered. It then checks
        // the model at its signals, and Fatal ends the whole run at the first inconsistency.
        m_tester.emplace(manager().usersData(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        awaitListed();
    }

    /// A crowded room's list is built over some turns of the event loop.
    void awaitListed()
    {
        ASSERT_TRUE(waitUntil([&] { return !manager().isListing(); }));
    }

    UsersManagerComponent &manager() { return client.components().myUsersManager; }

    static constexpr int FIRST = 1000;
    static constexpr int CROWD = 400;
    static constexpr int FIRST_NEWCOMER = 5000;

    /// The slots of `count` users numbered from FIRST, each named `title` and its number, of `role`, and with
    /// the fields of `more`.
    static Value::Record numberedUsers(int count, const QString &title, int role,
                                       const Value::Record &more = {})
    {
        Value::Record users;
        for (int id = FIRST; id < FIRST + count; ++id) {
            Value::Record slot{{"userID", id}, {"name", u"%1 %2"_s.arg(title).arg(id)}, {"role", role}};
            for (const auto &[name, value] : more) {
                slot.set(name, value);
            }
            users.set(QString::number(id), slot);
        }
        return users;
    }

    /// Enters a room of CROWD guests, "Guest 1000" and on, numbered from FIRST.
    void enterAmongGuests()
    {
        // Equal digits make the order by name the same as the order by number, which the expected
        // lists rely on.
        server.room().users().merge(numberedUsers(CROWD, u"Guest"_s, 1));
        enter();
    }

    /// The names in the list's rows, from the first.
    QStringList namesInRows()
    {
        const UserListModel &model = *manager().usersData();
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row) {
            names.append(model.at(row).name());
        }
        return names;
    }

    /// How many runs of neighbouring items `inRun` holds for: the views see one insertion or removal for
    /// each.
    template <typename Item, typename InRun>
    static qsizetype runsAmong(const QList<Item> &items, const InRun &inRun)
    {
        qsizetype runs = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // A run is counted at its first item: for in, in, out, in the sum is 1 + 0 + 0 + 1,
            // two runs.
            runs += inRun(items[i]) && (i == 0 || !inRun(items[i - 1]));
        }
        return runs;
    }

    /// The names on the screen, from the top.
    QString listed()
    {
        client.sync();
        window.settle();
        // The map sorts the labels by their top edge. Rows out of view may have no label, so tests
        // of crowds compare just the first names.
        QMap<double, QString> byHeight;
        for (const QQuickItem *label : window.findAll("fullname")) {
            byHeight.insert(Window::rectOf(*label).top(), Window::textOf(*label));
        }
        return byHeight.values().join(", ");
    }

private:
    std::optional<QAbstractItemModelTester> m_tester;
};

TEST_F(Users, AreListedByRankAndNameAsTheyComeChangeAndGo)
{
    put(1, "zoe", 0);
    put(2, "Phone", 1, {{"isBridge", true}});
    put(3, "Mo", 3);
    put(4, "Pat", 2);
    put(5, "émile", 1);
    enter();
    // Presenters (role 2) come first, then role 3, the bridge, role 1 and role 0, and within a
    // rank the names decide.
    EXPECT_EQ(listed(), "Pat, Mo, Phone, Ann Lee, émile, zoe");

    put(6, "Bob", 1, {{"status", 3}});
    // Permissions outweigh the role: zoe has the lowest role, yet rises above Mo.
    change("1", "permissions", 2);
    change("5", "name", "Abe");
    server.room().users().remove("2");
    EXPECT_EQ(listed(), "Pat, zoe, Mo, Abe, Ann Lee, Bob");
    EXPECT_TRUE(window.shows("People (6)"));
    window.screenshot("users");
}

TEST_F(Users, KeepTheirRowsWhileANewNameLeavesThemInPlace)
{
    put(2, "Bob", 1);
    put(3, "Dan", 1);
    put(4, "Fay", 1);
    enter();
    EXPECT_EQ(listed(), "Ann Lee, Bob, Dan, Fay");
    // Gives the label item itself and not its text, so that a row which was made anew can be told
    // from one that was kept.
    const auto labelOf = [&](const QString &name) {
        const QList<QQuickItem *> labels = window.findAll("fullname");
        const auto label = std::ranges::find(
            labels, name, [](const QQuickItem *label) { return label->property("text").toString(); });
        return label == labels.end() ? nullptr : *label;
    };
    const QQuickItem *dan = labelOf(u"Dan"_s);
    const QSignalSpy removals(manager().usersData(), &QAbstractItemModel::rowsRemoved);
    const QSignalSpy insertions(manager().usersData(), &QAbstractItemModel::rowsInserted);

    change("3", "name", "Dave");
    // Both names change in one change list and keep the order Ann Lee, Bea, Dave, Zed, so no row
    // has to move.
    server.room().users().together([&] {
        server.room().users().setField(u"2"_s, "name", "Bea");
        server.room().users().setField(u"4"_s, "name", "Zed");
    });
    EXPECT_EQ(listed(), "Ann Lee, Bea, Dave, Zed");
    EXPECT_EQ(labelOf(u"Dave"_s), dan);
    EXPECT_EQ(removals.size() + insertions.size(), 0);

    // From last place to first: the one row is taken out and put in again, and Dave's item stays.
    change("4", "name", "Abe");
    EXPECT_EQ(listed(), "Abe, Ann Lee, Bea, Dave");
    EXPECT_EQ(labelOf(u"Dave"_s), dan);
    EXPECT_EQ(removals.size(), 1);
    EXPECT_EQ(insertions.size(), 1);
}

TEST_F(Users, LeaveInCrowdsAndTheRowsInBetweenStay)
{
    enterAmongGuests();
    UserListModel &model = *manager().usersData();
    const QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    const RowSteps steps(model, [&](int row) { return model.at(row).name(); });

    // Runs of one, two, three ... neighbours leave, with one stayer after each run, and an id that was never
    // there; the order of the list says nothing of the order of leaving.
    QStringList leavers{u"9999"_s};
    QStringList stayers{u"Ann Lee"_s};
    int runs = 0;
    // The step reads run before it grows: run 1 takes 1000 and leaves 1001, run 2 takes 1002 and
    // 1003 and leaves 1004. Run 27 starts at 1377 and is cut at 1399, with no stayer after it, so
    // 27 runs leave 26 guests.
    for (int id = FIRST, run = 1; id < FIRST + CROWD; id += run + 1, ++run, ++runs) {
        for (int leaver = id; leaver < std::min(id + run, FIRST + CROWD); ++leaver) {
            leavers.prepend(QString::number(leaver));
        }
        if (id + run < FIRST + CROWD) {
            stayers.append(u"Guest %1"_s.arg(id + run));
        }
    }
    server.room().users().removeKeys(leavers);
    client.sync();

    const QStringList rows = namesInRows();
    EXPECT_EQ(rows, stayers);
    EXPECT_EQ(removals.size(), runs);
    EXPECT_EQ(manager().numOfUsers(), stayers.size());
    EXPECT_EQ(manager().getUser(u"1000"_s), nullptr);
    EXPECT_EQ(steps.faults(), QStringList());

    // 1050 was among the leavers; an ID that has gone may come again and gets a new row.
    put(1050, "Guest 1050", 1);
    EXPECT_EQ(listed().split(", ").first(2), stayers.first(2));
    EXPECT_EQ(model.rowCount(), stayers.size() + 1);
}

TEST_F(Users, ComeInCrowdsAndEachTakesItsPlaceAmongTheRows)
{
    enterAmongGuests();
    UserListModel &model = *manager().usersData();
    const QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    const RowSteps steps(model, [&](int row) { return model.at(row).name(); });

    // At the top a presenter, one whose rights only the merge brings, and one more; runs of none to three
    // newcomers after each guest; one renamed and one gone again within the same change list, which brings
    // them all in the reverse of the list's order.
    QList<Value::Record> newcomers{{{"name", "Pat"}, {"role", 2}},
                                   {{"name", "Bea"}, {"role", 1}, {"permissions", 2}},
                                   {{"name", "Aaron"}, {"role", 1}}};
    QSet<QString> arrived{u"Pat"_s, u"Bea"_s, u"Aaron"_s, u"Guest 1399z"_s};
    // Pat stands before Bea although the names say otherwise: role 2 ranks above permissions 2.
    // Aaron has neither and joins the guests' rank, ahead of Ann Lee.
    QStringList expected{u"Pat"_s, u"Bea"_s, u"Aaron"_s, u"Ann Lee"_s};
    for (int id = FIRST; id < FIRST + CROWD; ++id) {
        expected.append(u"Guest %1"_s.arg(id));
        // Guest 1000 is followed by nobody, 1001 by 1001a, 1002 by a and b, 1003 by a to c; over
        // 400 guests that is 600 newcomers in 300 runs.
        for (int run = 0; run < id % 4; ++run) {
            const QString name = u"Guest %1%2"_s.arg(id).arg(QChar(u'a' + run));
            newcomers.append({{"name", name}, {"role", 1}});
            arrived.insert(name);
            expected.append(name);
        }
    }
    // The ID is read off before the append, as the position in the list gives the number: 5603
    // here, and 5604 for the one who goes again.
    const QString renamed = QString::number(FIRST_NEWCOMER + newcomers.size());
    newcomers.append({{"name", "Zed"}, {"role", 1}});
    const QString gone = QString::number(FIRST_NEWCOMER + newcomers.size());
    newcomers.append({{"name", "Guest 1100z"}, {"role", 1}});
    expected.append(u"Guest 1399z"_s);
    expected.removeOne(u"Guest 1200"_s);
    expected.removeOne(u"Guest 1300"_s);
    // Guest 1300 under its new name comes right behind 1050b, another arrival, so its row adds no
    // insertion of its own.
    expected.insert(expected.indexOf(u"Guest 1051"_s), u"Guest 1050d"_s);

    devserver::SharedObject &users = server.room().users();
    users.together([&] {
        Value::Record newSlots;
        for (auto i = newcomers.size() - 1; i >= 0; --i) {
            Value::Record slot = newcomers[i];
            slot.set("userID", FIRST_NEWCOMER + static_cast<int>(i));
            newSlots.set(QString::number(FIRST_NEWCOMER + i), slot);
        }
        users.merge(newSlots);
        users.setField(renamed, "name", "Guest 1399z");
        users.removeKeys({gone, u"1200"_s});
        users.setField(u"1300"_s, "name", "Guest 1050d");
    });
    client.sync();

    const QStringList rows = namesInRows();
    EXPECT_EQ(rows, expected);
    // Each run of neighbouring newcomers comes as one insertion.
    EXPECT_EQ(insertions.size(),
              runsAmong(expected, [&](const QString &name) { return arrived.contains(name); }));
    EXPECT_EQ(steps.faults(), QStringList());
    EXPECT_EQ(manager().numOfUsers(), expected.size());
    EXPECT_EQ(manager().getUser(gone), nullptr);
    EXPECT_EQ(listed().split(", ").first(5), expected.first(5));
}

TEST_F(Users, RenamedAndPromotedInCrowdsTakeTheirPlacesAmongThoseWhoComeAndGo)
{
    enterAmongGuests();
    UserListModel &model = *manager().usersData();
    const QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    const QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    const RowSteps steps(model, [&](int row) { return model.at(row).name(); });

    // Every third guest takes a name from the other end of the list, every seventh gains presenter rights
    // (every twenty-first both), every eleventh leaves (every thirty-third after its new name), one is
    // renamed twice, the second time to a name that keeps its row where it was, and newcomers come among
    // them, one of them renamed before its row comes.
    struct Row
    {
        // As this test numbers them, 5 is a guest's rank and 2 that of a guest with presenter
        // rights; a lower number stands higher.
        int rank;
        QString name;
        int id;
        bool operator<(const Row &other) const
        {
            return std::tie(rank, name, id) < std::tie(other.rank, other.name, other.id);
        }
    };
    QList<Row> expected{{5, u"Ann Lee"_s, 100}};
    QSet<int> gone;
    QSet<int> placed;
    devserver::SharedObject &users = server.room().users();
    users.together([&] {
        for (int id = FIRST; id < FIRST + CROWD; ++id) {
            Row row{5, u"Guest %1"_s.arg(id), id};
            if (id % 3 == 0) {
                // Mirrors the number as 2399 - id, so 1002 becomes Guest 1397r. The r keeps the
                // name apart from that of the guest who has the number.
                row.name = u"Guest %1r"_s.arg(2 * FIRST + CROWD - 1 - id);
                users.setField(QString::number(id), "name", row.name);
            }
            if (id % 7 == 0) {
                row.rank = 2;
                users.setField(QString::number(id), "permissions", 2);
            }
            if (id % 11 == 0) {
                // The guest leaves after its fields were set, so the same change list holds
                // changes to a user who is gone; it gets no expected row.
                users.removeKeys({QString::number(id)});
                gone.insert(id);
                continue;
            }
            if (row.rank != 5 || id % 3 == 0) {
                // Guest 1200, now 1199r, counts as placed though it hardly moves. The numbers of
                // runs come out the same either way, because 1199 before it leaves and newcomer
                // 1200a comes behind it.
                placed.insert(id);
            }
            expected.append(row);
        }
        // The loop first made 1002 Guest 1397r. Guest 1001b lies between its old neighbours again,
        // so it must not count as placed.
        users.setField(u"1002"_s, "name", "Guest 1001b");
        std::ranges::find(expected, 1002, &Row::id)->name = u"Guest 1001b"_s;
        placed.remove(1002);
        for (int id = FIRST_NEWCOMER; id < FIRST_NEWCOMER + CROWD / 10; ++id) {
            const Row row{5, u"Guest %1a"_s.arg(FIRST + (id - FIRST_NEWCOMER) * 10), id};
            users.set(QString::number(id), Value::Record{{"userID", id}, {"name", row.name}, {"role", 1}});
            placed.insert(id);
            expected.append(row);
        }
        users.setField(u"5001"_s, "name", "Guest 1250z");
        std::ranges::find(expected, FIRST_NEWCOMER + 1, &Row::id)->name = u"Guest 1250z"_s;
    });
    client.sync();
    std::sort(expected.begin(), expected.end());

    const QStringList rows = namesInRows();
    QStringList names;
    for (const Row &row : expected) {
        names.append(row.name);
    }
    EXPECT_EQ(rows, names);
    EXPECT_EQ(steps.faults(), QStringList());
    // The views see one removal for each run of neighbouring rows that go, and one insertion for each run
    // that comes.
    QList<int> oldIDs{100};
    for (int id = FIRST; id < FIRST + CROWD; ++id) {
        oldIDs.append(id);
    }
    const auto moved = [&](int id) {
        // Newcomers are placed but had no old row, hence the bound on the ID; a guest who moves
        // counts here as removed and below as inserted.
        return gone.contains(id) || (placed.contains(id) && id < FIRST_NEWCOMER);
    };
    QList<int> newIDs;
    for (const Row &row : expected) {
        newIDs.append(row.id);
    }
    EXPECT_EQ(removals.size(), runsAmong(oldIDs, moved));
    EXPECT_EQ(insertions.size(), runsAmong(newIDs, [&](int id) { return placed.contains(id); }));
    EXPECT_EQ(manager().numOfUsers(), expected.size());
    EXPECT_EQ(listed().split(", ").first(5), names.first(5));
}

TEST_F(Users, WhoMayNotBeSeenAreCountedButListedOnlyWhileTheyMayPresent)
{
    server.room().properties.merge({{"usersListPreference", 0}, {"showOnlyFirstName", 1}});
    put(1, "Pat Senior", 2, {{"pptVideo", true}});
    put(2, "Bob Stone", 1);
    put(3, "Bridge", 2, {{"isConferenceBridge", true}});
    put(4, "Waiting", 2, {{"waitingForAudioSelection", true}});
    enter();
    EXPECT_EQ(listed(), "Pat Senior(slides)");
    // Of the five, the bridge and the user still waiting are neither listed nor counted; Pat, Bob
    // and Ann Lee make three.
    EXPECT_EQ(manager().numOfUsers(), 3);

    // Bob comes with his last name cut to a letter, as showOnlyFirstName asks; the presenter keeps
    // the full name.
    change("2", "permissions", 7);
    EXPECT_EQ(listed(), "Pat Senior(slides), Bob S.");
    change("2", "permissions", 0);
    EXPECT_EQ(listed(), "Pat Senior(slides)");
}

TEST_F(Users, AreListedAfreshWhenTheServerClearsTheirObject)
{
    put(1, "Pat", 2);
    put(2, "Bob", 2);
    enter();
    // The new contents have to include the own slot, or Ann Lee would be cleared away with the
    // others.
    const Value mySlot = server.room().users().data()[client.userID()];
    server.room().users().replace(
        {{"2", Value::Record{{"userID", 2}, {"name", "Bob"}, {"role", 2}, {"typing", true}}},
         {"3", Value::Record{{"userID", 3}, {"name", "Mo"}, {"role", 3}}},
         {client.userID(), mySlot}});
    EXPECT_EQ(listed(), "Bob, Mo, Ann Lee");
    EXPECT_EQ(manager().numOfUsers(), 3);
    EXPECT_EQ(window.findAll("typingMark").size(), 1);
}

TEST_F(Users, AreListedAfreshAtOnceWhenACrowdedRoomIsClearedAndTheFormerOnesGoLater)
{
    // One more than two parts hold, so the former users take at least three turns to delete.
    constexpr int CROWDED = 2 * DeletionInParts::MAX_DELETED_A_TURN + 1;
    server.room().users().merge(numberedUsers(CROWDED, u"Host"_s, 2));
    enter();
    ASSERT_EQ(manager().numOfUsers(), CROWDED + 1);
    // A QPointer turns null when its object is deleted, which shows when the former user really
    // goes.
    const QPointer<User> former = manager().getUser(QString::number(FIRST));

    server.room().users().replace({{"2", Value::Record{{"userID", 2}, {"name", "Bob"}, {"role", 2}}},
                                   {client.userID(), server.room().users().data()[client.userID()]}});
    EXPECT_EQ(listed(), "Bob, Ann Lee");
    EXPECT_TRUE(waitUntil([&] { return former.isNull(); }));
}

TEST_F(Users, OfACrowdedRoomGoAfterItAndHearNothingOfItsPicturesMeanwhile)
{
    // Several parts, so that most outlive the room by some turns, among them some of those whose rows are
    // shown; their pictures never come.
    constexpr int CROWDED = 4 * DeletionInParts::MAX_DELETED_A_TURN + 1;
    server.web().handle("/get_image.php", [](const devserver::WebRequest &) {
        // Unanswered requests stay open, so the users still have fetches under way when the room
        // goes.
        return devserver::WebResponse{.delivery = devserver::WebResponse::Delivery::Never};
    });
    server.room().users().merge(numberedUsers(CROWDED, u"Host"_s, 2, {{"hasPicture", true}}));
    enter();
    ASSERT_TRUE(waitUntil([&] { return !server.web().requestsTo(u"/get_image.php"_s).isEmpty(); }));
    std::vector<QPointer<User>> users;
    bool isRoomGone = false;
    int changesAfterTheRoom = 0;
    for (int id = FIRST; id < FIRST + CROWDED; ++id) {
        User *user = manager().getUser(QString::number(id));
        users.emplace_back(user);
        // The user is the context as well, so the connection ends with it; what counts are changes
        // while the room is gone and the user is not.
        QObject::connect(user, &User::changed, user, [&] { changesAfterTheRoom += isRoomGone ? 1 : 0; });
    }
    const auto living = [&] {
        return std::ranges::count_if(users, [](const auto &user) { return !user.isNull(); });
    };
    qsizetype livingAfterTheRoom = 0;
    Room *room = client.app.currentRoom();
    // Runs inside the room's destruction, the moment when its users are without it but not yet
    // deleted.
    QObject::connect(room, &QObject::destroyed, room, [&] {
        isRoomGone = true;
        livingAfterTheRoom = living();
        // The shown rows' fetches would give up now, and call back into the gone room.
        client.clock().advance(HttpClient::TIME_OUT);
    });

    server.media().callAll(u"endRoom"_s, {Constants::ROOM_ENDED, "Pat"});
    ASSERT_TRUE(waitUntil([&] { return client.app.isRoomEnding(); }));
    client.clock().advance(2s);
    ASSERT_TRUE(waitUntil([&] { return isRoomGone && !client.device.deletionInParts().isDeleting(); }));
    // One more pass of the event loop lets late calls arrive before the changes are counted.
    processEvents();

    EXPECT_EQ(livingAfterTheRoom, CROWDED);
    EXPECT_EQ(living(), 0);
    EXPECT_EQ(changesAfterTheRoom, 0);
}

class CrowdedUsers : public Users
{
protected:
    /// Enough to be listed in several turns.
    static constexpr int CROWDED = 8 * UsersManagerComponent::MAX_USERS_LISTED_A_TURN;
    static constexpr int LATECOMER = FIRST + CROWDED;

    /// Enters a room of CROWDED guests, and returns the names that its list shows.
    QStringList enterCrowd()
    {
        QStringList names{u"Ann Lee"_s};
        for (int id = FIRST; id < FIRST + CROWDED; ++id) {
            names.append(u"Guest %1"_s.arg(id));
        }
        server.room().users().merge(numberedUsers(CROWDED, u"Guest"_s, 1));
        enter();
        return names;
    }

    /// Counts the change lists that come while the list is built, and checks that the rows and the count
    /// still show the list before it meanwhile.
    void watchWhileListed()
    {
        // The capture takes the rows and the count at the time of the call, so call it when the
        // list is complete and before the change that starts a new one.
        QObject::connect(&manager(), &UsersManagerComponent::synchronised, &manager(),
                         [this, rows = manager().usersData()->rowCount(), count = manager().numOfUsers()] {
                             if (manager().isListing()) {
                                 ++listsWhileListed;
                                 EXPECT_EQ(manager().usersData()->rowCount(), rows);
                                 EXPECT_EQ(manager().numOfUsers(), count);
                             }
                         });
    }

    // Tests check that this is above 0, since the expectations in the handler prove nothing if no
    // change list came in time.
    int listsWhileListed = 0;
};

TEST_F(CrowdedUsers, AreListedWholeAndAsTheyChangedWhileTheirListWasBuilt)
{
    QStringList names = enterCrowd();
    ASSERT_EQ(namesInRows(), names);
    ASSERT_EQ(manager().numOfUsers(), CROWDED + 1);
    watchWhileListed();
    const QSignalSpy myPermissions(&manager(), &UsersManagerComponent::myPermissionsChanged);

    // As a client that joins again gets the object: anew, and the changes that came meanwhile behind it.
    devserver::SharedObject &users = server.room().users();
    // Writing the object's own contents back clears it and sends all slots again, so the list is
    // rebuilt from the same users.
    users.replace(users.data());
    put(LATECOMER, u"Guest %1"_s.arg(LATECOMER), 1);
    users.remove(u"1010"_s);
    users.setField(u"1005"_s, "name", "Aaron");
    users.setField(client.userID(), "permissions", 8);
    // The vote comes as a call and not in a slot; it has to reach the user of the new list, where
    // 1 is kept as 2.
    server.media().callAll(u"instantPollVoted"_s, {"1007", 1});
    client.sync();
    awaitListed();

    EXPECT_GT(listsWhileListed, 0);
    names.removeOne(u"Guest 1010"_s);
    names.removeOne(u"Guest 1005"_s);
    names.prepend(u"Aaron"_s);
    names.append(u"Guest %1"_s.arg(LATECOMER));
    EXPECT_EQ(namesInRows(), names);
    EXPECT_EQ(manager().numOfUsers(), names.size());
    EXPECT_EQ(client.app.myProfile()["permissions"], Value(8));
    EXPECT_GE(myPermissions.size(), 1);
    EXPECT_EQ(manager().getUser(u"1007"_s)->vote(), 2);
    EXPECT_EQ(listed().split(", ").first(3), names.first(3));
}

TEST_F(CrowdedUsers, ClearedAgainWhileTheirListIsBuiltAreListedAsTheLastClearLeftThem)
{
    enterCrowd();
    watchWhileListed();
    const QPointer<User> former = manager().getUser(QString::number(FIRST));
    const Value mySlot = server.room().users().data()[client.userID()];

    devserver::SharedObject &users = server.room().users();
    // The first list is still being built when the second clear comes, and must leave no guest
    // behind.
    users.replace(users.data());
    users.replace(
        {{"2", Value::Record{{"userID", 2}, {"name", "Bob"}, {"role", 1}}}, {client.userID(), mySlot}});
    put(3, "Mo", 3);
    client.sync();
    awaitListed();

    EXPECT_GT(listsWhileListed, 0);
    EXPECT_EQ(listed(), "Mo, Ann Lee, Bob");
    EXPECT_EQ(manager().numOfUsers(), 3);
    EXPECT_TRUE(waitUntil([&] { return former.isNull(); }));
}

TEST_F(CrowdedUsers, KeepTheListTheyShowWhenTheRoomEndsWhileTheNextIsBuilt)
{
    const QStringList names = enterCrowd();
    server.room().users().replace(numberedUsers(CROWDED, u"Host"_s, 2));
    server.media().callAll(u"endRoom"_s, {Constants::ROOM_ENDED, "Pat"});
    ASSERT_TRUE(waitUntil([&] { return client.app.isRoomEnding(); }));
    processEvents();

    // The end gives up the half-built list instead of showing it, so rows and count stay those of
    // the guests.
    EXPECT_FALSE(manager().isListing());
    EXPECT_EQ(namesInRows(), names);
    EXPECT_EQ(manager().numOfUsers(), names.size());
}

TEST_F(Users, KeepWhatALaterSlotLeavesOutAlsoWithinAList)
{
    put(7, "Pat", 2, {{"segments", Value::List{Value::Record{{"start", 0}, {"name", "a"}}, 1, 2}}});
    enter();
    // Merged by position: the record at 0 gets the new start and keeps its name, 1 gives way to b,
    // and the 2 at the end stays because the new list is shorter.
    change("7", "segments", Value::List{Value::Record{{"start", 5}}, "b"});
    EXPECT_EQ(manager().getUser("7")->profile()["segments"],
              Value(Value::List{Value::Record{{"start", 5}, {"name", "a"}}, "b", 2}));
}

TEST_F(Users, FollowTheirGroupLeader)
{
    server.room().properties.set("hasGroupLeaders", 1);
    // Abe has the lowest role and would come after Ann Lee, but his leader's ID puts him right
    // behind Zed.
    put(1, "Abe", 0, {{"groupLeaderID", 3}, {"groupLeaderName", "Zed"}});
    put(2, "Pat", 2);
    put(3, "Zed", 2);
    enter();
    EXPECT_EQ(listed(), "Pat, Zed, Abe, Ann Lee");
}

TEST_F(Users, ShowWhatTheyCanOfADamagedSlot)
{
    enter();
    // A slot that is no record gets no row. In the other the number 42 serves as a name, and the
    // role and status that make no sense do not keep it off the list.
    server.room().users().merge(
        {{"7", "text"}, {"8", Value::Record{{"name", 42}, {"role", "x"}, {"status", 99}}}});
    // Without its ID and role the own slot still belongs to user 100, and the tags in the name
    // show as plain characters.
    server.room().users().set(client.userID(), Value::Record{{"name", "<b>Ann</b>"}});
    EXPECT_EQ(listed(), "<b>Ann</b>, 42");
    EXPECT_EQ(client.userID(), "100");
}

TEST_F(Users, AreMarkedWhileTypingSpeakingAndAfterVoting)
{
    put(7, "Pat", 2);
    enter();
    change("7", "typing", true);
    EXPECT_TRUE(window.shows("typingMark"));

    manager().getUser("7")->setActuallySpeaking(true);
    // The waves have three steps of 400 ms and start over after the last: 1, 2, 0, 1.
    for (const int step : {1, 2, 0, 1}) {
        client.clock().advance(400ms);
        EXPECT_EQ(window.item("wavesIcon").property("step"), step);
    }

    call("instantPollVoted", {"7", 1});
    call("instantPollVoted", {"999", 0});
    EXPECT_EQ(window.item("myVote").property("color").value<QColor>(), stylesheet::voteColor(2));
    window.screenshot("user-marks");
    manager().clearAllInstantPollVotesLocally();
    EXPECT_FALSE(window.shows("myVote"));
}

TEST_F(Users, ShowTheirPictureOrDoWithoutIt)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QBuffer png;
    picture.save(&png, "PNG");
    server.web().handle("/get_image.php", [&](const devserver::WebRequest &request) {
        // The picture of -12 is asked for as number 12, without the sign. For user 13 the answer
        // is no image, so no picture shows beside the name.
        return devserver::WebResponse{request.target.endsWith("type=5&companyID=12&userNo=12") ? png.data()
                                                                                               : "junk"};
    });
    put(-12, "Recorded", 2, {{"hasPicture", true}});
    put(13, "Broken", 2, {{"hasPicture", true}});
    enter();

    ASSERT_TRUE(waitUntil([&] { return window.findAll("userPicture").size() == 1; }));
    EXPECT_TRUE(waitUntil([&] { return window.grab("userPicture").pixelColor(18, 18) == Qt::green; }));
}

TEST_F(Users, HearOfOurTypingOnlyInASmallRoomButAlwaysOfItsEnd)
{
    enter();
    manager().setTyping(true);
    // A repeated state is not sent again.
    manager().setTyping(true);
    EXPECT_EQ(sent("setUsersSOProperty"), QList<Value::List>({{100, "typing", true, false}}));

    // 99 more make a hundred with the own user: too many for a start of typing to be sent, while
    // its end still goes out as the second message.
    for (int userID = 1; userID < 100; ++userID) {
        put(userID, "Crowd", 1);
    }
    client.sync();
    manager().setTyping(false);
    client.sync();
    manager().setTyping(true);
    EXPECT_EQ(sent("setUsersSOProperty").size(), 2);
    EXPECT_LT(window.findAll("userRow").size(), 40);
}
