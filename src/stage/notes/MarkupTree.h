#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

/// Markup read into one flat list of nodes. Names, text and attribute values are copied once, one after
/// another, into the tree's own text, and a node holds where its part of it lies, so that a node costs no
/// allocation of its own: notes of a few kilobytes packed can hold a quarter of a million elements.
class MarkupTree
{
public:
    struct Attribute
    {
        QStringView name;
        QStringView value;
    };

    struct Node
    {
        /// Where the name of an element, or the text of a run, lies in the tree's text.
        int at = 0;
        int size = 0;
        int firstAttribute = 0;
        /// Indices of the list of nodes; none is -1.
        int firstChild = -1;
        int nextSibling = -1;
        /// A tag holds at most the few hundred attributes that the reading allows.
        int16_t attributeCount = 0;
        bool isText = false;
        /// An element's kind by its name; 0 for a text run.
        uint8_t kind = 0;
    };

    /// What the reader's caller makes of an element's name, for its walk to compare no names.
    using KindOfName = uint8_t (*)(QStringView name);

    /// Reads a sequence of nodes as the children of one root, as `MarkupNode::read` does, with Qt's reader
    /// in the same way: the same tree and the same refusals. The root's name is empty.
    static std::optional<MarkupTree> read(const QString &markup, KindOfName kindOf);

    const Node &root() const { return m_nodes.front(); }
    const Node &node(int index) const { return m_nodes[index]; }

    /// Empty for a text run.
    QStringView name(const Node &node) const { return node.isText ? QStringView() : partOfText(node); }
    /// Empty for an element.
    QStringView text(const Node &node) const { return node.isText ? partOfText(node) : QStringView(); }
    /// The attributes of an element in their order, for index below its `attributeCount`.
    Attribute attribute(const Node &element, int index) const
    {
        const StoredAttribute &stored = m_attributes[size_t(element.firstAttribute) + size_t(index)];
        return {partOfText(stored.nameAt, stored.nameSize), partOfText(stored.valueAt, stored.valueSize)};
    }

private:
    friend class MarkupTreeBuilder;

    struct StoredAttribute
    {
        int nameAt;
        int nameSize;
        int valueAt;
        int valueSize;
    };

    QStringView partOfText(int at, int size) const { return QStringView(m_text).sliced(at, size); }
    QStringView partOfText(const Node &node) const { return partOfText(node.at, node.size); }

    std::vector<Node> m_nodes;
    std::vector<StoredAttribute> m_attributes;
    /// Names, text with its references decoded and its line ends made one, and attribute values.
    QString m_text;
};
