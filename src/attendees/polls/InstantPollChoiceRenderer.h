#pragma once

#include "platform/amf/Value.h"
#include "ui/components/SkinnedComponent.h"

#include <QColor>

struct PollChoice
{
    QString choice;
    /// What a vote for it carries.
    Value order;
};

struct PollMode
{
    bool multipleChoice = false;
    bool showingResults = false;
    bool votingEnabled = false;
    bool editable = true;
};

/// One choice of a poll: its colour, its box, its text and its share of the votes.
class InstantPollChoiceRenderer : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(int no MEMBER m_no CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool selected READ isSelected NOTIFY changed)
    Q_PROPERTY(int votes MEMBER m_votes NOTIFY changed)
    Q_PROPERTY(int totalVotes MEMBER m_totalVotes NOTIFY changed)
    Q_PROPERTY(bool multipleChoice READ isMultipleChoice NOTIFY changed)
    Q_PROPERTY(bool showingResults READ isShowingResults NOTIFY changed)
    Q_PROPERTY(bool votingEnabled READ isVotingEnabled NOTIFY changed)
    Q_PROPERTY(bool editable READ isEditable NOTIFY changed)

public:
    /// Rows are numbered from 1.
    InstantPollChoiceRenderer(PollChoice choice, int no);

    const PollChoice &choice() const { return m_choice; }
    QColor color() const;
    /// What is typed into an editable choice is shown whole.
    QString text() const;
    void setText(const QString &text);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setVotes(int votes, int totalVotes);

    void setMode(const PollMode &mode);
    bool isMultipleChoice() const { return m_mode.multipleChoice; }
    bool isShowingResults() const { return m_mode.showingResults; }
    bool isVotingEnabled() const { return m_mode.votingEnabled; }
    bool isEditable() const { return m_mode.editable; }

    /// A tap: it toggles one of several choices, and selects a single one.
    Q_INVOKABLE void choose();

signals:
    void changed();
    void instantPollVoteChanged();

private:
    PollChoice m_choice;
    int m_no;
    PollMode m_mode;
    bool m_selected = false;
    int m_votes = 0;
    int m_totalVotes = 0;
};
