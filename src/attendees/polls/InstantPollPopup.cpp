/*
 * Shows the room's running poll, sends the attendee's votes and displays shared results. Both
 * showInstantPoll and showInstantPollResults read the room state afresh, and may come in either
 * order. The identity of the displayed poll tells a new poll from an update of the same one. The
 * mode flags are kept by the list of choices and changed one at a time through changeMode.
 */
#include "attendees/polls/InstantPollPopup.h"

#include "common/AppContext.h"
#include "platform/rtmp/RtmpConnection.h"
#include "ui/UiContext.h"
#include "ui/text/ShownText.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto THANK_YOU_TIME = 5s;
constexpr auto POLL_KEY = "runningInstantPoll"_L1;
constexpr auto RESULTS_KEY = "instantPollResults"_L1;

bool isMultipleChoice(const Value &poll)
{
    return poll["multipleChoice"].looselyEquals(1);
}

Value identityOf(const Value &poll)
{
    // Leaves out votingEnabled and anonymous: when voting closes on a displayed poll, the identity
    // stays the same, and the choices are not rebuilt.
    return Value::List{poll["question"], poll["choices"], isMultipleChoice(poll)};
}

} // namespace

InstantPollPopup::InstantPollPopup(UiContext &ui)
    : BaseMobilePopup(ui.oslObj().clock(), u"Attendees/polls/InstantPollSkin.qml"_s)
    , m_ui(ui)
    , m_multilines(ui.notices())
    , m_thankYouTimer(ui.oslObj().clock(), THANK_YOU_TIME, Timer::Mode::Once, [this] { emit changed(); })
{
    setName(u"InstantPollWindow"_s);
    setTitle(u"Poll"_s);
    // An attendee answers a poll and never edits one.
    m_multilines.setEditable(false);
    changeMode(&PollMode::editable, false);
    connect(&m_multilines, &MultiLinesInstantPollChoices::instantPollVote, this, &InstantPollPopup::doVote);
    connect(this, &Popup::removed, this, [this] {
        // Later results will not bring back a popup that was removed. Forgetting the poll makes
        // its next showing a full display, with choices set anew.
        m_iClosedPoll = true;
        m_displayedPoll = {};
        m_thankYouTimer.stop();
    });
}

void InstantPollPopup::showInstantPoll()
{
    const Value poll = m_ui.oslObj().roomState(POLL_KEY);
    const bool isRunning = poll["choices"].toBool();
    // A poll that has been taken away, or that has no choices, takes no votes. Its choices are greyed out
    // and say that voting is closed: left open, a tap would seem to vote and send nothing.
    changeMode(&PollMode::votingEnabled, isRunning && poll["votingEnabled"].toBool());
    if (!isRunning) {
        // If the same poll is started again later, it counts as new.
        m_displayedPoll = {};
        return;
    }
    if (m_displayedPoll != identityOf(poll)) {
        displayPoll(poll);
    }
    m_iClosedPoll = false;
    setVisible(true);
    // A popup that closeMe has only hidden may still be open, and then becoming visible is enough.
    if (!isOpen()) {
        m_ui.popups().add(*this);
    }
}

void InstantPollPopup::displayPoll(const Value &poll)
{
    AppContext &oslObj = m_ui.oslObj();
    m_displayedPoll = identityOf(poll);
    m_anonymous = poll["anonymous"].looselyEquals(1);
    m_question = shown::plainText(poll["question"].toText(), shown::MESSAGE_LENGTH);
    // The thanks for a vote in the previous poll must not run on into this one.
    m_thankYouTimer.stop();
    changeMode(&PollMode::multipleChoice, isMultipleChoice(poll));
    m_multilines.setChoices(poll["choices"].toList());
    // A late joiner hears of the results before the poll is displayed; those of an earlier poll do not count.
    applyResults(m_pollOfResults == m_displayedPoll ? oslObj.roomState(RESULTS_KEY) : Value());

    emit votesOutdated();
    if (oslObj.roomProperties().notifyOnSurvey) {
        oslObj.playSound(u"DING2"_s);
    }
}

void InstantPollPopup::showInstantPollResults()
{
    const Value results = m_ui.oslObj().roomState(RESULTS_KEY);
    // Remembers which poll the results came with, so that displayPoll can tell them from those of
    // an earlier poll.
    m_pollOfResults = identityOf(m_ui.oslObj().roomState(POLL_KEY));
    // When the results are gone, the poll is emptied and hidden. Otherwise shared results bring
    // the popup back, unless it has been closed.
    if (results.isNothing()) {
        clearPoll();
        closeMe();
    } else if (results["shareResults"].toBool() && !m_iClosedPoll) {
        setVisible(true);
    }
    // Runs in every case: results that are hidden are still up to date when the popup returns, and
    // cleared ones end the showing of results.
    applyResults(results);
}

void InstantPollPopup::clearPoll()
{
    m_displayedPoll = {};
    m_question.clear();
    m_multilines.reset();
    emit votesOutdated();
}

void InstantPollPopup::applyResults(const Value &results)
{
    m_multilines.setResults(results);
    changeMode(&PollMode::showingResults, results["shareResults"].toBool());
}

void InstantPollPopup::closeMe()
{
    m_iClosedPoll = true;
    // Hides the popup without forgetting the poll, so showing the same poll again neither rebuilds
    // the choices nor plays the sound.
    setVisible(false);
}

void InstantPollPopup::doVote(const Value::List &votes)
{
    // The room state is asked at the moment of the vote. If it no longer allows voting, nothing is
    // sent and no thanks are started.
    if (m_ui.oslObj().roomState(POLL_KEY)["votingEnabled"].toBool()) {
        m_ui.oslObj().nc().call(u"instantPollVoted"_s, {Value(votes)});
        // The change is signalled now and again by the timer after five seconds, so the skin can
        // follow both ends of that time.
        m_thankYouTimer.start();
        emit changed();
    }
}

void InstantPollPopup::changeMode(bool PollMode::*flag, bool value)
{
    // Works on a copy of the current mode, so the other flags keep their values: closing the
    // voting leaves multipleChoice as it was.
    PollMode mode = m_multilines.mode();
    mode.*flag = value;
    m_multilines.setMode(mode);
    emit changed();
}
