/*
 * Runs polls through the room's state: runningInstantPoll holds the question and its choices,
 * instantPollResults the counts. The tests tap choices in the client's window and compare the
 * votes that went out, in order and from the start of the test. The two keys come and go
 * independently, so much here is about what one may show, hide or reopen without the other.
 */
#include "support/ClientTest.h"

using namespace std::chrono_literals;
using Votes = QList<Value::List>;

class Poll : public ClientTest
{
protected:
    // The orders are 10, 20 and 30, so a vote that sent the position of a choice instead of its
    // order would be noticed.
    static Value::Record poll(const QString &question, bool multipleChoice = false)
    {
        Value::List choices;
        for (const auto &[text, order] : {std::pair{"Red", 10}, {"Green", 20}, {"Blue", 30}}) {
            choices.append(Value::Record{{"choice", text}, {"order", order}});
        }
        return {{"question", question},
                {"choices", choices},
                {"multipleChoice", multipleChoice},
                {"votingEnabled", true}};
    }

    // Six and two of eight votes are 75% and 25%. The third choice has no entry and must show as
    // 0% and (0).
    static Value results(bool shared)
    {
        return Value::Record{{"totalVotes", 8}, {"results", Value::List{6, 2}}, {"shareResults", shared}};
    }

    Votes votes()
    {
        Votes all;
        // The choices are the first argument of each call. An empty list is a vote too, the one
        // that takes everything back.
        for (const Value::List &arguments : sent("instantPollVoted")) {
            all.append(arguments.first().toList());
        }
        return all;
    }

    qsizetype checked(const QString &box)
    {
        return std::ranges::count_if(window.findAll(box),
                                     [](auto *item) { return item->property("checked").toBool(); });
    }
};

TEST_F(Poll, OfOneChoiceIsVotedThankedAndShowsItsResultsOnceShared)
{
    client.enter();
    setKey("runningInstantPoll", poll("Which <b>colour</b>?"));
    ASSERT_TRUE(window.waitFor("Which <b>colour</b>?"));
    EXPECT_EQ(window.findAll("pollChoice").size(), 3);
    EXPECT_FALSE(window.shows("bAdd"));

    window.tap("Green");
    client.clock().advance(3s);
    // The name fits all three buttons and the last one, Blue, is taken. Tapping it again sends the
    // vote again and does not clear it.
    window.tap("rdoChoice");
    window.tap("rdoChoice");
    EXPECT_EQ(votes(), Votes({{20}, {30}, {30}}));
    EXPECT_EQ(checked("rdoChoice"), 1);
    // The note stays five seconds from the latest vote. Nearly eight have passed since the first
    // one, so each vote must start the time anew.
    client.clock().advance(4999ms);
    EXPECT_TRUE(window.shows("thankYouNote"));

    // Results that are not shared must stay hidden even though they have arrived.
    setKey("instantPollResults", results(false));
    EXPECT_FALSE(window.shows("pgbResults"));
    setKey("instantPollResults", results(true));
    EXPECT_TRUE(window.shows("75%") && window.shows("(2)") && window.shows("0%"));
    window.screenshot("poll");
    client.clock().advance(1ms);
    EXPECT_FALSE(window.shows("thankYouNote"));

    // The poll itself is still in the state, yet taking away its results closes the window.
    removeKey("instantPollResults");
    EXPECT_FALSE(window.shows("InstantPollWindow"));
}

TEST_F(Poll, OfSeveralChoicesSendsTheWholeSelectionWhileVotingIsOpen)
{
    client.enter();
    Value::Record running = poll("Which colours?", true);
    setKey("runningInstantPoll", running);
    // The last box, Blue, is ticked first and Red second, but the vote is {10, 30}: it follows the
    // order of the choices. The tap on the colour field unticks Blue again, then Red goes, which
    // sends an empty list, and Green comes.
    window.tap("chkChoice");
    window.tap("Red");
    window.tap("canvasChoiceColor");
    EXPECT_EQ(checked("chkChoice"), 1);
    window.tap("Red");
    window.tap("Green");

    running.set("votingEnabled", false);
    setKey("runningInstantPoll", running);
    // Voting is closed, so this tap neither sends a vote nor moves the tick from Green.
    window.tap("Red");
    EXPECT_EQ(votes(), Votes({{30}, {10, 30}, {10}, {}, {20}}));
    EXPECT_EQ(checked("chkChoice"), 1);

    setKey("instantPollResults", results(true));
    EXPECT_TRUE(window.shows("75%") && window.shows("25%") && window.shows("(0)"));
    window.screenshot("poll-multiple");

    // A poll that is taken away says so, and takes no more taps.
    running.set("votingEnabled", true);
    setKey("runningInstantPoll", running);
    // Gives the note of thanks time to go, so that the invitation to vote can be seen.
    client.clock().advance(5s);
    EXPECT_TRUE(window.shows("Tap to vote."));
    removeKey("runningInstantPoll");
    EXPECT_TRUE(window.shows("Voting is closed."));
    window.tap("Green");
    EXPECT_EQ(votes().size(), 5);
}

TEST_F(Poll, WrittenOverAnotherIsDisplayedAfresh)
{
    client.enter();
    setKey("runningInstantPoll", poll("First?"));
    window.tap("Red");
    // Marks the vote as counted for this user, which is what myVote shows once the results are
    // shared.
    call("instantPollVoted", {client.userID(), 0});
    setKey("instantPollResults", results(true));
    EXPECT_TRUE(window.shows("myVote"));

    // The old results are still in the state. They belong to the first poll and must not be shown
    // with the second.
    setKey("runningInstantPoll", poll("Second?"));
    EXPECT_TRUE(window.shows("Second?"));
    EXPECT_EQ(checked("rdoChoice"), 0);
    EXPECT_FALSE(window.shows("pgbResults"));
    EXPECT_FALSE(window.shows("myVote"));

    // Other choices, or another mode, under the same question make another poll too.
    Value::Record otherChoices = poll("Second?");
    otherChoices.set("choices", Value::List{Value::Record{{"choice", "Cyan"}, {"order", 40}}});
    for (const auto &[next, box] :
         {std::pair{otherChoices, "rdoChoice"}, {poll("Second?", true), "chkChoice"}}) {
        // Something must be ticked before the poll is replaced, or the check for no ticks would
        // prove nothing. The list of one choice is there in the second round only.
        window.tap(window.findAll("pollChoice").size() == 1 ? "Cyan" : "Red");
        setKey("runningInstantPoll", next);
        // The conversion to std::string makes this a comparison of the letters, where two plain
        // pointers would be compared by address.
        EXPECT_EQ(window.shows("Cyan"), box == std::string("rdoChoice"));
        EXPECT_EQ(checked(box), 0);
        EXPECT_FALSE(window.shows(box == std::string("rdoChoice") ? "chkChoice" : "rdoChoice"));
    }

    // Starts from a window that lost its results, to see that a poll written after that opens it
    // again.
    removeKey("instantPollResults");
    setKey("runningInstantPoll", poll("Second?"));
    EXPECT_TRUE(window.shows("Second?") && window.shows("Blue"));
}

TEST_F(Poll, OnceClosedComesBackForThePollButNotForItsResults)
{
    client.enter();
    setKey("runningInstantPoll", poll("First?"));
    window.tap("closeButton");
    // Results alone don't reopen a window that the user has closed. A change of the poll does, and
    // the results that came meanwhile are then shown.
    setKey("instantPollResults", results(true));
    EXPECT_FALSE(window.shows("First?"));

    server.room().state().setField("runningInstantPoll", "votingEnabled", false);
    EXPECT_TRUE(window.waitFor("First?"));
    EXPECT_TRUE(window.shows("75%"));
}

TEST_F(Poll, ShowsALateJoinerItsResultsWhateverTheOrderOfTheKeys)
{
    // The results are listed before the poll here and after it in the second state. A client that
    // joins must show them in both cases.
    server.room().state().merge(
        {{"instantPollResults", results(true)}, {"runningInstantPoll", poll("Late?")}});
    client.enter();
    EXPECT_TRUE(window.waitFor("75%"));

    server.room().state().replace(
        {{"runningInstantPoll", poll("Late?")}, {"instantPollResults", results(true)}});
    TestClient phone(server, {.screen = PHONE_LANDSCAPE});
    phone.enter();
    EXPECT_TRUE(phone.window.waitFor("75%"));
    phone.window.screenshot("poll-phone");
}

TEST_F(Poll, ShowsWhatItCanOfADamagedPollAndTheNextOneWhole)
{
    client.enter();
    setKey("runningInstantPoll", Value::Record{{"question", 42},
                                               {"choices", Value::List{"text", Value::Record{{"choice", 7}},
                                                                       Value::Record{{"order", "x"}}}},
                                               {"multipleChoice", "1"},
                                               {"votingEnabled", true}});
    ASSERT_TRUE(window.waitFor("42"));
    // Each of the three entries becomes a choice, even the one that is no record, and the text "1"
    // is enough for multiple choice.
    EXPECT_EQ(window.findAll("chkChoice").size(), 3);
    window.tap("7");
    // This choice has no order of its own, and its vote carries 1.
    EXPECT_EQ(votes(), Votes({{1}}));
    for (const Value &damaged :
         {Value("results"), Value(Value::Record{{"totalVotes", "x"}, {"results", "y"}, {"shareResults", 1}}),
          Value(Value::Record{
              {"totalVotes", 1e300}, {"results", Value::List{-5, 1e300, "3"}}, {"shareResults", true}})}) {
        // Counts that are words, negative or far beyond an integer must leave the poll itself
        // standing.
        setKey("instantPollResults", damaged);
        EXPECT_TRUE(window.shows("42"));
    }
    setKey("runningInstantPoll", Value::Record{{"question", "Q"}, {"choices", "none"}});
    EXPECT_EQ(window.findAll("pollChoice").size(), 0);

    // Nothing of the damaged state may linger: the next poll shows its shares and votes with its
    // own orders.
    setKey("runningInstantPoll", poll("Whole?"));
    setKey("instantPollResults", results(true));
    window.tap("Blue");
    EXPECT_TRUE(window.shows("Whole?") && window.shows("75%") && window.shows("(2)"));
    EXPECT_EQ(votes().last(), Value::List{30});
}

TEST_F(Poll, ShowsThatItIsAnonymousInTextThatReadsInEveryNamedTheme)
{
    client.enter();
    Value::Record anonymous = poll("Which colour?");
    // The number 1 is taken for true here.
    anonymous.merge({{"anonymous", 1}});
    setKey("runningInstantPoll", anonymous);
    EXPECT_TRUE(window.item("chkAnonymous").property("checked").toBool());
    for (const QLatin1String theme : ThemeSelector::THEME_NAMES) {
        client.app.ui().theme().setTheme(theme);
        // 4.5 to 1 is the contrast that WCAG asks at level AA for text of normal size. The theme's
        // name is printed if it falls short.
        EXPECT_GE(Window::strongestContrast(window.grab("Anonymous")), 4.5) << theme.data();
    }
    // The box only tells that the poll is anonymous, so a tap must not untick it.
    window.tap("chkAnonymous");
    EXPECT_TRUE(window.item("chkAnonymous").property("checked").toBool());
}
