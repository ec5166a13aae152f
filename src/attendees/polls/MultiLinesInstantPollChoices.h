#pragma once

#include "attendees/polls/InstantPollChoiceRenderer.h"
#include "attendees/polls/MultiLinesComponent.h"

/// The choices of a poll, one row each. It turns a change of selection into a vote.
class MultiLinesInstantPollChoices : public MultiLinesComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")

public:
    explicit MultiLinesInstantPollChoices(Notices &notices);

    /// What holds for all rows alike.
    const PollMode &mode() const { return m_mode; }
    void setMode(const PollMode &mode);

    QList<PollChoice> choices() const;
    /// The rows are new, and keep no selection.
    void setChoices(const Value::List &choices);
    /// Counts go to the rows by position. No record means no votes.
    void setResults(const Value &results);
    /// Leaves blank rows, as at the start.
    void reset();
    void removeAll() { removeAllLinesAfter(0); }
    /// One line always stays.
    void removeEmptyLines();
    bool isEmpty() const;

signals:
    /// The `order` of each selected choice.
    void instantPollVote(const Value::List &votes);

private:
    InstantPollChoiceRenderer &row(int index) const
    {
        return static_cast<InstantPollChoiceRenderer &>(cell(index));
    }
    Cell makeRow(PollChoice choice);
    void onVoteChanged(const InstantPollChoiceRenderer &changed);

    PollMode m_mode;
};
