/*
 * Keeps the attendee's questions, each in a box with its own tab, and passes the server's calls to
 * the box whose number matches. The limit comes from the room state and decides whether another
 * question may be started. The skin learns of changes through one signal, which selecting another
 * tab also sends.
 */
#include "attendees/chat/qna/QnAChatsContainer.h"

#include "attendees/chat/ChatManagerComponent.h"
#include "common/AppContext.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QnAChatsContainer::QnAChatsContainer(ChatManagerComponent &manager)
    : NavigatorCanvasComponent(manager.oslObj(), u"Attendees/chat/qna/QnAChatsContainerSkin.qml"_s)
    , m_manager(manager)
{
    m_myTabNavigator.setTabBarVisible(false);
    connect(&m_myTabNavigator, &TabbedViewNavigator::selectionChanged, this, &QnAChatsContainer::changed);
    updateMaxQ();
}

void QnAChatsContainer::addNewQuestion()
{
    m_pendingQuestionSubmit = true;
    // The number is worked out before the box is added, so the first question gets 1. Boxes live
    // on the heap, so their addresses hold when the vector grows.
    QnAChatBoxComponent &box =
        *m_boxes.emplace_back(std::make_unique<QnAChatBoxComponent>(m_manager, nbQuestions() + 1));
    // Set before the selection moves, because the skin is told through that change. With a limit
    // of 2, the second question gives 2 < 2 and turns this off.
    m_canAddQuestion = nbQuestions() < m_maxQuestions;
    m_myTabNavigator.setSelectedIndex(m_myTabNavigator.addTab(box, {}));
    oslObj().clock().callLater(&box, [&box] { emit box.focusRequested(); });
}

void QnAChatsContainer::updateMaxQ()
{
    // A session that names no limit is still there to be asked a question.
    m_maxQuestions = Value(oslObj().roomState("qnaSession")["maxQuestions"].numberOr(1)).toInt32();
    // While a question waits for its number, a new limit is stored but m_canAddQuestion keeps its
    // value.
    if (!m_pendingQuestionSubmit) {
        m_canAddQuestion = nbQuestions() < m_maxQuestions;
    }
    emit changed();
}

void QnAChatsContainer::updateQnAQuestionNo(double tempQNo, double qNo)
{
    m_pendingQuestionSubmit = false;
    // A NaN number never equals itself, so findBox could not find the box again.
    if (QnAChatBoxComponent *box = findBox(tempQNo); box && std::isfinite(qNo)) {
        box->updateQnAQuestionNo(qNo);
    }
}

void QnAChatsContainer::qnaAnswer(const Value &answer)
{
    if (QnAChatBoxComponent *box = findBox(answer["qNo"].toNumber())) {
        box->qnaAnswer(answer);
    }
}

void QnAChatsContainer::qnaStatus(double qNo, double status)
{
    if (QnAChatBoxComponent *box = findBox(qNo)) {
        box->qnaStatus(status);
    }
}

QnAChatBoxComponent *QnAChatsContainer::findBox(double number) const
{
    const auto found = std::ranges::find(m_boxes, number, &QnAChatBoxComponent::number);
    return found != m_boxes.end() ? found->get() : nullptr;
}
