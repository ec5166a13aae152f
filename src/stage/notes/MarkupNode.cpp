#include "stage/notes/MarkupNode.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

/// The XML reader compares each attribute of a tag with every other one: a million take many minutes.
constexpr int MAX_TAG_ATTRIBUTES = 500;

/// Counts each "=" before a quotation mark up to the next "<", which no tag can hold.
bool hasOverloadedTag(QStringView markup)
{
    int attributes = 0;
    QChar previous;
    for (const QChar character : markup) {
        if (character == u'<') {
            attributes = 0;
        } else if (previous == u'=' && (character == u'"' || character == u'\'')
                   && ++attributes > MAX_TAG_ATTRIBUTES) {
            return true;
        }
        previous = character.isSpace() ? previous : character;
    }
    return false;
}

void appendRun(MarkupNode &parent, QStringView characters)
{
    const QStringView text = MarkupNode::trimmedRun(characters);
    if (!text.isEmpty()) {
        parent.children.push_back({.text = text.toString()});
    }
}

/// Names and attribute values, each kept once however often it stands in the markup: formatted text repeats
/// a few of them in every run, and a copy in each would weigh more than the text.
class SharedTexts
{
public:
    QString operator()(QStringView text)
    {
        QString copy = text.toString();
        return *m_texts.insert(copy);
    }

private:
    QSet<QString> m_texts;
};

MarkupNode startedElement(const QXmlStreamReader &reader, SharedTexts &shared)
{
    MarkupNode node = MarkupNode::element(shared(reader.qualifiedName()));
    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        node.attributes.append({shared(attribute.qualifiedName()), shared(attribute.value())});
    }
    return node;
}

/// Appends the text with the escapes that XML needs, and copies nothing where it needs none, as in most runs.
void appendEscaped(QString &output, const QString &text, QStringView special)
{
    if (std::ranges::none_of(text, [special](QChar character) { return special.contains(character); })) {
        output += text;
        return;
    }
    for (const QChar character : text) {
        switch (character.unicode()) {
        case u'&':
            output += u"&amp;";
            break;
        case u'<':
            output += u"&lt;";
            break;
        case u'>':
            output += special.contains(character) ? u"&gt;" : u">";
            break;
        case u'"':
            output += special.contains(character) ? u"&quot;" : u"\"";
            break;
        default:
            output += character;
        }
    }
}

/// Piece by piece, since a page may hold hundreds of thousands of elements.
void writeNode(const MarkupNode &node, QString &output)
{
    if (node.isText()) {
        appendEscaped(output, node.text, u"&<>");
        return;
    }
    output += u'<';
    output += node.name;
    for (const auto &[name, value] : node.attributes) {
        output += u' ';
        output += name;
        output += u"=\"";
        appendEscaped(output, value, u"&<\"");
        output += u'"';
    }
    if (node.children.empty()) {
        output += u"/>";
        return;
    }
    output += u'>';
    for (const MarkupNode &child : node.children) {
        writeNode(child, output);
    }
    output += u"</";
    output += node.name;
    output += u'>';
}

} // namespace

std::optional<MarkupNode> MarkupNode::read(const QString &markup)
{
    if (isRefusedUnread(markup)) {
        return std::nullopt;
    }
    QXmlStreamReader reader(asDocument(markup));
    reader.setNamespaceProcessing(false);

    // The open elements, below them one that takes the root.
    std::vector<MarkupNode> open(1);
    SharedTexts shared;
    QString run;
    int elements = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters()) {
            run += reader.text();
        } else if (reader.isStartElement()) {
            if (open.size() > MAX_DEPTH || ++elements > MAX_ELEMENTS) {
                return std::nullopt;
            }
            appendRun(open.back(), std::exchange(run, {}));
            open.push_back(startedElement(reader, shared));
        } else if (reader.isEndElement()) {
            appendRun(open.back(), std::exchange(run, {}));
            MarkupNode finished = std::move(open.back());
            open.pop_back();
            // A paragraph of many runs grows its list by halves.
            finished.children.shrink_to_fit();
            open.back().children.push_back(std::move(finished));
        }
    }
    if (reader.hasError()) {
        return std::nullopt;
    }
    return std::move(open.front().children.front());
}

bool MarkupNode::isRefusedUnread(QStringView markup)
{
    // Qt's reader takes a document type wherever it stands.
    return markup.contains("<!DOCTYPE"_L1) || hasOverloadedTag(markup);
}

QStringView MarkupNode::trimmedRun(QStringView characters)
{
    const auto isLayout = [](QChar character) {
        return character == u'\t' || character == u'\r' || character == u'\n';
    };
    while (!characters.isEmpty() && isLayout(characters.front())) {
        characters = characters.sliced(1);
    }
    while (!characters.isEmpty() && isLayout(characters.back())) {
        characters.chop(1);
    }
    return characters;
}

QString MarkupNode::asDocument(const QString &markup)
{
    // Qt's reader (6.4) reallocates its buffer of a token's text for every token while that buffer holds at
    // most 256 characters, which costs markup of many short runs a sixth of its reading. A comment longer
    // than that, which the reading drops, first makes the buffer large enough to be kept.
    static const QString start = u"<BODY><!--"_s + QString(512, u' ') + u"-->"_s;
    return start + markup + u"</BODY>"_s;
}

QString MarkupNode::childrenAsText() const
{
    QString output;
    for (const MarkupNode &child : children) {
        writeNode(child, output);
    }
    return output.remove(u'\n');
}

QString MarkupNode::attribute(const QString &attributeName) const
{
    const auto found = std::ranges::find(attributes, attributeName, &Attribute::name);
    return found == attributes.end() ? QString() : found->value;
}

/// Searched through a constant list, which a list without attributes does not copy for itself.
std::optional<QString> MarkupNode::takeAttribute(const QString &attributeName)
{
    const auto found = std::ranges::find(std::as_const(attributes), attributeName, &Attribute::name);
    if (found == attributes.cend()) {
        return std::nullopt;
    }
    return attributes.takeAt(found - attributes.cbegin()).value;
}

void MarkupNode::setAttribute(const QString &attributeName, const QString &value)
{
    const auto found = std::ranges::find(std::as_const(attributes), attributeName, &Attribute::name);
    if (found == attributes.cend()) {
        attributes.append({attributeName, value});
    } else {
        attributes[found - attributes.cbegin()].value = value;
    }
}
