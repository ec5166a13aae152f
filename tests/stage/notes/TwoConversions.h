#pragma once

#include "stage/notes/MarkupNode.h"
#include "stage/notes/NotesPage.h"
#include "stage/notes/RteHtmlParser.h"

/// The notes' page as the converter makes it, by way of the text-field form: what the one walk must match.
inline std::variant<QString, notesPage::Failure> pageByTwoConversions(const QString &compactMarkup)
{
    RteHtmlParser compact(/*fullNames=*/false);
    if (!compact.ParseToRTE(compactMarkup)) {
        return notesPage::Failure::Unreadable;
    }
    RteHtmlParser full;
    if (!full.ParseToHTML(compact.StringFormat())) {
        return notesPage::Failure::Unconvertible;
    }
    return full.StringFormat();
}
