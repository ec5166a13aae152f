#pragma once

#include "attendees/polls/MultiLinesInstantPollChoices.h"
#include "ui/popups/BaseMobilePopup.h"

class UiContext;

/// The window of the presenters' instant poll. It sends the attendee's vote as soon as the selection changes,
/// and shows the results while they are shared.
class InstantPollPopup : public BaseMobilePopup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(MultiLinesInstantPollChoices *multilines READ multilines CONSTANT)
    Q_PROPERTY(QString question MEMBER m_question NOTIFY changed)
    Q_PROPERTY(bool anonymous MEMBER m_anonymous NOTIFY changed)
    Q_PROPERTY(bool votingEnabled READ isVotingEnabled NOTIFY changed)
    Q_PROPERTY(bool thanking READ isThanking NOTIFY changed)

public:
    explicit InstantPollPopup(UiContext &ui);

    MultiLinesInstantPollChoices *multilines() { return &m_multilines; }
    bool isVotingEnabled() const { return m_multilines.mode().votingEnabled; }
    bool isThanking() const { return m_thankYouTimer.isActive(); }

    /// Brings the window to the room state's "runningInstantPoll".
    void showInstantPoll();
    /// Brings the rows to the room state's "instantPollResults". Their deletion ends the poll.
    void showInstantPollResults();
    /// Only hides the window.
    void closeMe() override;

signals:
    void changed();
    /// The votes that the users list shows are those of an earlier poll.
    void votesOutdated();

private:
    void displayPoll(const Value &poll);
    void clearPoll();
    void applyResults(const Value &results);
    void doVote(const Value::List &votes);
    void changeMode(bool PollMode::*flag, bool value);

    UiContext &m_ui;
    MultiLinesInstantPollChoices m_multilines;
    QString m_question;
    bool m_anonymous = false;
    /// What makes the displayed poll the one it is; undefined while the next is to be displayed afresh.
    Value m_displayedPoll;
    /// The same of the poll that was running when the latest results came.
    Value m_pollOfResults;
    bool m_iClosedPoll = false;
    Timer m_thankYouTimer;
};
