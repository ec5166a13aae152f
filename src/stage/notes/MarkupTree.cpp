#include "stage/notes/MarkupTree.h"

#include "stage/notes/MarkupNode.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

/// Builds the tree from the reader's tokens as `MarkupNode::read` builds its nodes, with the same bounds.
class MarkupTreeBuilder
{
public:
    MarkupTreeBuilder(const QString &markup, MarkupTree::KindOfName kindOf)
        : m_kindOf(kindOf)
    {
        // Each tag makes at most an element and the run before it, and the root's two tags as much, so that
        // a list sized so never grows, which would cost a copy of all that it holds.
        m_tree.m_nodes.reserve(2 * size_t(markup.count(u'<')) + 3);
        // No decoding lengthens what it decodes, so that the copies of names, text and values fit in the
        // markup's length.
        m_tree.m_text.resize(markup.size());
    }

    /// Consecutive characters make one run, also where a comment or an instruction stands between them.
    void addCharacters(QStringView text) { copied(text); }

    bool startElement(const QXmlStreamReader &reader)
    {
        if (m_open.size() > MarkupNode::MAX_DEPTH || ++m_elements > MarkupNode::MAX_ELEMENTS) {
            return false;
        }
        endRun();
        MarkupTree::Node element{.firstAttribute = int(m_tree.m_attributes.size())};
        // The root's name is the reading's, not the markup's.
        if (m_open.size() > 1) {
            std::tie(element.at, element.size) = copied(reader.qualifiedName());
        }
        element.kind = m_kindOf(QStringView(m_tree.m_text).sliced(element.at, element.size));
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            MarkupTree::StoredAttribute &stored = m_tree.m_attributes.emplace_back();
            std::tie(stored.nameAt, stored.nameSize) = copied(attribute.qualifiedName());
            std::tie(stored.valueAt, stored.valueSize) = copied(attribute.value());
        }
        element.attributeCount = int16_t(attributes.size());
        const int index = int(m_tree.m_nodes.size());
        m_tree.m_nodes.push_back(element);
        append(index);
        m_open.push_back({index, -1});
        m_runStart = m_end;
        return true;
    }

    void endElement()
    {
        endRun();
        m_open.pop_back();
    }

    MarkupTree take()
    {
        m_tree.m_text.truncate(m_end);
        return std::move(m_tree);
    }

private:
    struct Open
    {
        int node;
        int lastChild;
    };

    /// Copied piece by piece, since the reader gives hundreds of thousands of small ones, and each a call of
    /// QString's would cost more than the copy.
    std::pair<int, int> copied(QStringView text)
    {
        QString &copies = m_tree.m_text;
        if (copies.size() - m_end < text.size()) {
            copies.resize(std::max(2 * copies.size(), m_end + text.size()));
        }
        const qsizetype at = m_end;
        std::copy(text.begin(), text.end(), copies.data() + at);
        m_end += text.size();
        return {int(at), int(text.size())};
    }

    void append(int index)
    {
        Open &parent = m_open.back();
        if (parent.node < 0) {
            return;
        }
        (parent.lastChild < 0 ? m_tree.m_nodes[size_t(parent.node)].firstChild
                              : m_tree.m_nodes[size_t(parent.lastChild)].nextSibling) = index;
        parent.lastChild = index;
    }

    /// The characters since the last tag become a run.
    void endRun()
    {
        const QStringView run =
            MarkupNode::trimmedRun(QStringView(m_tree.m_text).sliced(m_runStart, m_end - m_runStart));
        if (run.isEmpty()) {
            m_end = m_runStart;
            return;
        }
        const int at = int(run.data() - m_tree.m_text.constData());
        m_tree.m_nodes.push_back({.at = at, .size = int(run.size()), .isText = true});
        append(int(m_tree.m_nodes.size()) - 1);
        m_runStart = m_end;
    }

    MarkupTree m_tree;
    MarkupTree::KindOfName m_kindOf;
    /// Below the open elements, one that takes the root.
    std::vector<Open> m_open{{-1, -1}};
    int m_elements = 0;
    /// Where the copies end in the tree's text, and where the characters of the current run begin.
    qsizetype m_end = 0;
    qsizetype m_runStart = 0;
};

std::optional<MarkupTree> MarkupTree::read(const QString &markup, KindOfName kindOf)
{
    if (MarkupNode::isRefusedUnread(markup)) {
        return std::nullopt;
    }
    QXmlStreamReader reader(MarkupNode::asDocument(markup));
    // As the converter reads: a prefix is part of a name.
    reader.setNamespaceProcessing(false);
    MarkupTreeBuilder builder(markup, kindOf);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            builder.addCharacters(reader.text());
            break;
        case QXmlStreamReader::StartElement:
            if (!builder.startElement(reader)) {
                return std::nullopt;
            }
            break;
        case QXmlStreamReader::EndElement:
            builder.endElement();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        return std::nullopt;
    }
    return builder.take();
}
