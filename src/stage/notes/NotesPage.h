#pragma once

#include <QString>

#include <variant>

/// The page of notes stored in the compact markup: what `RteHtmlParser` gives when it converts them to the
/// text-field form and that to the web form under the full names, made in one walk of the stored markup,
/// without building either form. Such notes can hold a quarter of a million elements; this way each costs
/// about what the letters of the page cost.
namespace notesPage {

enum class Failure {
    /// The stored markup cannot be read.
    Unreadable,
    /// The text-field form makes no web form.
    Unconvertible,
};

std::variant<QString, Failure> fromCompactMarkup(const QString &compactMarkup);

} // namespace notesPage
