/*
 * Holds one choice of a poll, with its selection, votes and mode, and signals each change to the
 * skin. Only a tap also reports a vote; selecting through setSelected does not.
 */
#include "attendees/polls/InstantPollChoiceRenderer.h"

#include "ui/text/ShownText.h"
#include "ui/theme/StyleSheet.h"

using namespace Qt::StringLiterals;

InstantPollChoiceRenderer::InstantPollChoiceRenderer(PollChoice choice, int no)
    : SkinnedComponent(u"Attendees/polls/InstantPollChoiceSkin.qml"_s)
    , m_choice(std::move(choice))
    , m_no(no)
{
}

QColor InstantPollChoiceRenderer::color() const
{
    return stylesheet::voteColor(m_no);
}

QString InstantPollChoiceRenderer::text() const
{
    // The shortening happens on reading only, and m_choice keeps the full text.
    return isEditable() ? m_choice.choice : shown::plainText(m_choice.choice, shown::LABEL_LENGTH);
}

void InstantPollChoiceRenderer::setText(const QString &text)
{
    m_choice.choice = text;
    emit changed();
}

void InstantPollChoiceRenderer::setSelected(bool selected)
{
    m_selected = selected;
    emit changed();
}

void InstantPollChoiceRenderer::setVotes(int votes, int totalVotes)
{
    m_votes = votes;
    m_totalVotes = totalVotes;
    // Signalled once both numbers are set, so new votes are not shown against an old total.
    emit changed();
}

void InstantPollChoiceRenderer::setMode(const PollMode &mode)
{
    m_mode = mode;
    emit changed();
}

void InstantPollChoiceRenderer::choose()
{
    if (m_mode.votingEnabled) {
        // With a single choice the result is true whatever came before, so a second tap keeps it
        // selected. Other rows are not touched here.
        setSelected(!m_mode.multipleChoice || !m_selected);
        emit instantPollVoteChanged();
    }
}
