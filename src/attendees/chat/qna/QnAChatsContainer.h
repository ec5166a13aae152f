#pragma once

#include "attendees/chat/qna/QnAChatBoxComponent.h"
#include "ui/navigation/TabbedViewNavigator.h"

#include <vector>

/// The questions that the attendee has started in one Q&A session, shown one at a time.
class QnAChatsContainer : public NavigatorCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat manager makes the container.")
    Q_PROPERTY(TabbedViewNavigator *myTabNavigator READ myTabNavigator CONSTANT)
    Q_PROPERTY(int nbQuestions READ nbQuestions NOTIFY changed)
    /// Counted from 1; 0 before the first question.
    Q_PROPERTY(int currentlyShowingQNo READ currentlyShowingQNo NOTIFY changed)
    Q_PROPERTY(int maxQuestions MEMBER m_maxQuestions NOTIFY changed)
    Q_PROPERTY(bool canAddQuestion MEMBER m_canAddQuestion NOTIFY changed)

public:
    explicit QnAChatsContainer(ChatManagerComponent &manager);

    TabbedViewNavigator *myTabNavigator() { return &m_myTabNavigator; }
    int nbQuestions() const { return static_cast<int>(m_boxes.size()); }
    int currentlyShowingQNo() const { return m_myTabNavigator.selectedIndex() + 1; }

    Q_INVOKABLE void addNewQuestion();
    Q_INVOKABLE void showPrevious()
    {
        m_myTabNavigator.setSelectedIndex(m_myTabNavigator.selectedIndex() - 1);
    }
    Q_INVOKABLE void showNext() { m_myTabNavigator.setSelectedIndex(m_myTabNavigator.selectedIndex() + 1); }

    /// Takes the limit from the room state again.
    void updateMaxQ();

    // The server's calls. A number that names no question is ignored.
    void updateQnAQuestionNo(double tempQNo, double qNo);
    void qnaAnswer(const Value &answer);
    void qnaStatus(double qNo, double status);

signals:
    void changed();

private:
    QnAChatBoxComponent *findBox(double number) const;

    ChatManagerComponent &m_manager;
    TabbedViewNavigator m_myTabNavigator;
    std::vector<std::unique_ptr<QnAChatBoxComponent>> m_boxes;
    int m_maxQuestions = 0;
    bool m_canAddQuestion = false;
    /// A question was started, and the server has numbered none since.
    bool m_pendingQuestionSubmit = false;
};
