#pragma once

#include <QString>
#include <QStringList>

/// How much of one text from another person is shown. Laying a text out costs time in its length, and on
/// every window in the room at once, so what nobody would read in its place is cut, with a mark that it goes
/// on. Only what is shown is cut: what is stored or passed on stays whole.
namespace shown {

/// A chat line, a question or an answer, an announcement, a notice or a poll's question: some fifty lines
/// of a phone's chat row, far more than anyone reads in one message before moving on.
inline constexpr qsizetype MESSAGE_LENGTH = 2000;
/// A name, a poll's choice or a text on a board: a few words, and several lines of them at the most.
inline constexpr qsizetype LABEL_LENGTH = 200;
/// Ends a text that goes on.
inline constexpr QChar MORE = u'\u2026';

/// The text when it is no longer than `length`, else as much of it and the mark.
QString plainText(const QString &text, qsizetype length);

/// A name as it is set beside other text: isolated, so that neither its direction nor a mark in it that
/// turns direction reaches the text around it. Marks that would end the isolation early are left out.
QString isolated(const QString &name);

/// The same for markup: what is left is well-formed whenever the source was, and the mark comes before the
/// tags that close it. Only the part that is kept is read.
QString markup(const QString &source, qsizetype length);

/// The whole markup in pieces of about `length` shown characters, so that a view can lay out only the pieces
/// in sight. Each piece is well-formed whenever the source was: it closes what is open at its end, and the
/// next opens it again. A link stays whole within one piece. Ill-formed markup is cut as text.
QStringList pieces(const QString &source, qsizetype length);

} // namespace shown
