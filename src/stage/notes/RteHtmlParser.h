#pragma once

#include "stage/notes/MarkupNode.h"

#include <array>

/// Converts formatted text between the markup of a rich text field (`TEXTFORMAT`, `P`, `FONT` and their
/// attributes) and the web form (paragraphs, runs and lists with a `STYLE`).
///
/// It converts and does not filter: elements and attributes that it does not know pass through unchanged.
class RteHtmlParser
{
public:
    /// The web form has full names, which a browser understands, or the compact ones under which notes are
    /// stored.
    explicit RteHtmlParser(bool fullNames = true);

    /// Each returns false, and keeps the previous result, for input that it cannot convert.
    [[nodiscard]] bool ParseToHTML(const QString &textFieldMarkup);
    [[nodiscard]] bool ParseToRTE(const QString &webMarkup);

    /// The result of the last successful conversion.
    QString StringFormat() const { return m_result.childrenAsText(); }

private:
    /// An attribute of the text-field form and the declaration that stands for it.
    struct Format
    {
        enum class Kind { Plain, Quoted, Pixels };

        QString attribute;
        QString property;
        Kind kind;
    };

    void toWebNames(MarkupNode &parent) const;
    void toTextFieldNames(MarkupNode &parent) const;
    void attributesToStyle(MarkupNode &element) const;
    void styleToAttributes(MarkupNode &element) const;

    QString m_paragraph;
    QString m_run;
    std::array<Format, 5> m_formats;
    MarkupNode m_result;
};
