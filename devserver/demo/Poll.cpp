/*
 * Keeps the votes of one poll at a time and mirrors it into the room's state. Opening writes the
 * question and choices, and each accepted vote writes a fresh tally.
 */
#include "devserver/demo/Poll.h"

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

constexpr auto RUNNING_POLL = "runningInstantPoll"_L1;
constexpr auto POLL_RESULTS = "instantPollResults"_L1;

} // namespace

Poll::Poll(Room &room)
    : m_state(room.state())
{
}

void Poll::open(const Value::List &texts)
{
    Value::List choices;
    for (const Value &text : texts.mid(1)) {
        choices.append(Value::Record{{"choice", text}, {"order", choices.size() + 1}});
    }
    m_choiceCount = choices.size();
    // Votes of an earlier poll would otherwise count in the new one.
    m_votes.clear();
    m_sharesResults = false;
    m_state.set(RUNNING_POLL, Value::Record{{"question", texts.value(0)},
                                            {"choices", choices},
                                            {"anonymous", 1},
                                            {"multipleChoice", 0},
                                            {"votingEnabled", true}});
}

void Poll::vote(const QString &voter, int choice)
{
    // After close() the number of choices is 0, so this test also turns away votes that come too
    // late.
    if (choice >= 1 && choice <= m_choiceCount) {
        m_votes[voter] = choice;
        publishResults();
    }
}

void Poll::shareResults()
{
    m_sharesResults = true;
    publishResults();
}

void Poll::close()
{
    m_choiceCount = 0;
    m_state.remove(RUNNING_POLL);
    m_state.remove(POLL_RESULTS);
}

void Poll::publishResults()
{
    Value::List results;
    // Counts afresh each time, so a changed vote needs no correction. With three choices and the
    // votes 2, 2 and 1, the results are 1, 2, 0 and the total is 3.
    for (int choice = 1; choice <= m_choiceCount; ++choice) {
        results.append(std::count(m_votes.cbegin(), m_votes.cend(), choice));
    }
    m_state.set(POLL_RESULTS, Value::Record{{"totalVotes", m_votes.size()},
                                            {"results", results},
                                            {"shareResults", m_sharesResults}});
}

} // namespace devserver
