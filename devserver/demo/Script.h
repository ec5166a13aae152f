#pragma once

#include <QStringList>

#include <chrono>

namespace devserver {

/// One row of the demo's timeline: "0:08  chat  Priya "Hello!"".
struct ScriptLine
{
    std::chrono::milliseconds time;
    QString verb;
    QStringList arguments;

    QString text(qsizetype index) const { return arguments.value(index); }
    double number(qsizetype index) const { return text(index).toDouble(); }
};

/// The last line is the end of the show.
using Script = QList<ScriptLine>;

namespace script {

/// Throws std::runtime_error for a line without a time or a verb, or one that is out of order.
Script parse(const QString &text);
/// Reads "1:02.5".
std::chrono::milliseconds parseTime(const QString &text);

} // namespace script

} // namespace devserver
