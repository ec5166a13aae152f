/*
 * Runs the thread of one question, known by a temporary number until the server's own number
 * arrives. Outgoing lines carry whichever number applies, and answers and status notices are added
 * to the thread.
 */
#include "attendees/chat/qna/QnAChatBoxComponent.h"

#include "common/Constants.h"

using namespace Qt::StringLiterals;

namespace {

// The container looks up temporary and server numbers alike, so the base keeps them apart while
// the server's stay at or below 100,000. The first question gets 100,001.
constexpr int TEMPORARY_NUMBER_BASE = 100'000;

struct QuestionStatus
{
    int code;
    bool isOpen;
    QLatin1String notice;
    QRgb color;
};

constexpr std::array QUESTION_STATUSES{
    QuestionStatus{-1, false, "An organizer has deleted this question."_L1, 0xFF0000},
    QuestionStatus{5, false, "This question has now been closed."_L1, 0x2E8C30},
    QuestionStatus{1, true, "This question has been reopened."_L1, 0x4347B5},
};

} // namespace

QnAChatBoxComponent::QnAChatBoxComponent(ChatManagerComponent &manager, int localQNo)
    : ChatBoxComponent(manager, Constants::QNA_CHAT, u"Attendees/chat/qna/QnAChatBoxSkin.qml"_s)
    , m_tempQNo(TEMPORARY_NUMBER_BASE + localQNo)
{
}

void QnAChatBoxComponent::qnaAnswer(const Value &answer)
{
    // The container can also find this box by its temporary number; answers are dropped until the
    // real one is set.
    if (m_qNo) {
        addMessage(ChatMessage::fromValue(answer));
    }
}

void QnAChatBoxComponent::qnaStatus(double status)
{
    for (const QuestionStatus &known : QUESTION_STATUSES) {
        // Status 5 closes the entry line and adds the green notice. An unlisted status, or NaN,
        // matches no entry and changes nothing.
        if (known.code == status) {
            setEntryEnabled(known.isOpen);
            addMessage(ChatMessage::notice(known.notice, known.color));
        }
    }
}

void QnAChatBoxComponent::completeOutgoing(Value::Record &message)
{
    if (m_qNo) {
        message.set("qNo", *m_qNo);
        return;
    }
    message.set("tempQNo", m_tempQNo);
    m_question = message["text"].toText();
    emit questionChanged();
}

void QnAChatBoxComponent::addMessage(ChatMessage message)
{
    if (!message.text.isEmpty()) {
        formatMessage(message);
        addMessage_h(message, false);
    }
}
