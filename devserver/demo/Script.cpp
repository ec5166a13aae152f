/*
 * Turns script text into timed lines. script::parse() splits each row like a command line, so
 * quoted words stay together, and reads the first word with parseTime(); errors leave as
 * std::runtime_error.
 */
#include "devserver/demo/Script.h"

#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace devserver {

Script script::parse(const QString &text)
{
    Script lines;
    for (const QString &row : text.split(u'\n')) {
        const QStringList words = QProcess::splitCommand(row);
        // Blank rows split into no words; both they and "#" rows are skipped before a time is
        // demanded.
        if (words.isEmpty() || row.startsWith(u'#')) {
            continue;
        }
        const auto time = parseTime(words.first());
        // Equal times pass, so several lines may share one moment.
        if (words.size() < 2 || (!lines.isEmpty() && time < lines.last().time)) {
            throw std::runtime_error("This line of the script is out of place: " + row.toStdString());
        }
        lines.append({time, words[1], words.mid(2)});
    }
    if (lines.isEmpty()) {
        throw std::runtime_error("The script is empty.");
    }
    return lines;
}

std::chrono::milliseconds script::parseTime(const QString &text)
{
    const auto match = QRegularExpression(uR"(^(\d+):(\d\d(?:\.\d+)?)$)"_s).match(text);
    if (!match.hasMatch()) {
        throw std::runtime_error('"' + text.toStdString() + "\" is not a time.");
    }
    // "1:02.5" gives 60,000 + 2,500 = 62,500 ms.
    return std::chrono::minutes(match.captured(1).toInt())
           + std::chrono::milliseconds(qRound(1000 * match.captured(2).toDouble()));
}

} // namespace devserver
