#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

/// An element or a text run of a piece of XML. Unlike a DOM node it keeps its attributes in their order.
struct MarkupNode
{
    struct Attribute
    {
        QString name;
        QString value;
    };

    /// Reads a sequence of nodes as the children of one root. Spaces are kept wherever they stand; tabs and
    /// line ends are trimmed from both ends of a run. Gives nothing for markup that is ill-formed or beyond
    /// all reason in depth or size.
    static std::optional<MarkupNode> read(const QString &markup);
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
