#pragma once

#include "attendees/chat/ChatBoxComponent.h"

/// One question of the attendee, with the thread that the server sends for it.
class QnAChatBoxComponent : public ChatBoxComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Q&A container makes its boxes.")
    /// Plain text: the last line sent before the server numbered the question.
    Q_PROPERTY(QString question MEMBER m_question NOTIFY questionChanged)

public:
    QnAChatBoxComponent(ChatManagerComponent &manager, int localQNo);

    /// What the server calls the question: its temporary number, until it has been given its own.
    double number() const { return m_qNo.value_or(m_tempQNo); }

    void updateQnAQuestionNo(double qNo) { m_qNo = qNo; }
    void qnaAnswer(const Value &answer);
    void qnaStatus(double status);

signals:
    void questionChanged();

protected:
    void completeOutgoing(Value::Record &message) override;

private:
    void addMessage(ChatMessage message);

    const int m_tempQNo;
    std::optional<double> m_qNo;
    QString m_question;
};
