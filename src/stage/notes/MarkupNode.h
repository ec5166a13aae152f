#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

/// An element or a text run of a piece of XML. Unlike a DOM node it keeps its attributes in their order.
struct MarkupNode
{
    /// Formatted text nests a few levels. Everything that walks the tree recurses, so the depth must be
    /// bounded; an element at this depth below the root is refused.
    static constexpr size_t MAX_DEPTH = 200;
    /// Thousands of pages of notes, the root among them.
    static constexpr int MAX_ELEMENTS = 250'000;

    struct Attribute
    {
        QString name;
        QString value;
    };

    /// Reads a sequence of nodes as the children of one root. Spaces are kept wherever they stand; tabs and
    /// line ends are trimmed from both ends of a run. Gives nothing for markup that is ill-formed or beyond
    /// all reason in depth or size.
    static std::optional<MarkupNode> read(const QString &markup);
    /// Markup that is refused before it is read: a document type, whose entities can multiply the text, or
    /// a tag of more attributes than any formatting needs.
    static bool isRefusedUnread(QStringView markup);
    /// The characters between two tags as a run holds them: without the tabs and line ends at either end.
    static QStringView trimmedRun(QStringView characters);
    /// The markup as the document that Qt's reader reads: under a root of its own.
    static QString asDocument(const QString &markup);
    static MarkupNode element(const QString &name) { return {.name = name}; }

    /// The children as XML, without any line feed.
    QString childrenAsText() const;

    bool isText() const { return name.isEmpty(); }
    /// Empty when there is no such attribute.
    QString attribute(const QString &attributeName) const;
    /// Removes the attribute and gives its value.
    std::optional<QString> takeAttribute(const QString &attributeName);
    /// An attribute that exists keeps its place; a new one goes to the end.
    void setAttribute(const QString &attributeName, const QString &value);

    /// Empty for a text run.
    QString name = {};
    QList<Attribute> attributes = {};
    std::vector<MarkupNode> children = {};
    QString text = {};
};
