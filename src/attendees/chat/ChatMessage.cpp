/*
 * Builds chat messages from loosely typed records and from the client's own notices. Both ways
 * pass the text through shown::markup first, for the length limit, and then through
 * markup::wellFormed, because shortened markup may have lost its closing tags. Missing or odd
 * fields become empty optionals, invalid colours or defaults, so no record is refused here.
 */
#include "attendees/chat/ChatMessage.h"

#include "ui/text/Markup.h"
#include "ui/text/ShownText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

std::optional<double> optionalNumber(const Value &value)
{
    // NaN stands for a missing number, and the finite test turns it and infinities into an empty
    // optional.
    const double number = value.numberOr(NAN);
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

QColor colorOfNumber(const Value &value)
{
    // An invalid colour means that none was given, whereas the number 0 is a valid black.
    return optionalNumber(value) ? QColor(static_cast<QRgb>(value.toInt32())) : QColor();
}

/// Black for anything but hexadecimal digits.
QColor colorOfDigits(QStringView digits)
{
    // With or without the hash, "#FF0000" gives 0xFF0000, which is red.
    return {digits.sliced(digits.startsWith(u'#') ? 1 : 0).toUInt(nullptr, 16)};
}

} // namespace

ChatMessage ChatMessage::fromValue(const Value &record)
{
    ChatMessage message;
    message.text = markup::wellFormed(shown::markup(record["text"].toText(), shown::MESSAGE_LENGTH));
    message.color = colorOfDigits(record["color"].toText());
    message.type = optionalNumber(record["type"]) ? record["type"].toInt32() : NO_TYPE;
    message.msgID = optionalNumber(record["msgID"]);

    message.authorName = record["authorName"].toText();
    message.authorRole = optionalNumber(record["authorRole"]);
    message.authorUID = record["authorUID"].toText();

    message.isHistory = record["isHistory"].toBool();
    message.sound = record["sound"].toBool() || record["sms"].toBool();
    message.response = record["response"].toBool();
    message.isQuestion = record["q"].toBool();
    message.isAnswered = record["answeredBy"].toBool();
    message.isForwarded = record["forwardedBy"].toBool();
    message.isLocked = record["lockedBy"].toBool();
    message.playNonStop = record["playNonStop"].toBool();

    message.bgcolor = colorOfNumber(record["bgcolor"]);
    message.colorMark = colorOfNumber(record["colorMark"]);
    return message;
}

ChatMessage ChatMessage::notice(const QString &text, const QColor &color, int type)
{
    ChatMessage message;
    // The prefix goes on after the shortening, so it does not count towards the limit.
    message.text = "*** "_L1 + markup::wellFormed(shown::markup(text, shown::MESSAGE_LENGTH));
    message.color = color;
    message.type = type;
    return message;
}
