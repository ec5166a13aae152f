#pragma once

#include "platform/amf/Value.h"

#include <QColor>

#include <optional>

/// A chat line, notice, answer or announcement on its way to the screen.
struct ChatMessage
{
    static constexpr int NO_TYPE = -1;

    /// Makes what it can of any value.
    static ChatMessage fromValue(const Value &record);
    /// One of the client's own notices. The text is markup.
    static ChatMessage notice(const QString &text, const QColor &color, int type = NO_TYPE);

    bool isFromOrganizer() const { return authorRole > 1; }

    /// What is shown of the text that came: well-formed markup, so that it can be set into the client's own.
    QString text;
    QColor color = Qt::black;
    int type = NO_TYPE;
    std::optional<double> msgID;

    /// Plain text.
    QString authorName;
    std::optional<double> authorRole;
    QString authorUID;

    /// Replayed from the room's history.
    bool isHistory = false;
    /// The sender asks for the chat sound.
    bool sound = false;
    /// A private response to this attendee.
    bool response = false;
    bool isQuestion = false;
    bool isAnswered = false;
    bool isForwarded = false;
    bool isLocked = false;
    /// An announcement's sound loops.
    bool playNonStop = false;

    /// Invalid where the record has none.
    QColor bgcolor;
    QColor colorMark;
};
