/*
 * Converts notes both ways between the text-field form (P, FONT, TEXTFORMAT) and the web form
 * (paragraphs, runs, a STYLE attribute, UL around items). Each direction reads the markup into a
 * MarkupNode tree, reshapes its top level, and walks down it renaming elements and moving formats
 * between attributes and style. Both go by the one table in m_formats. The tree ends up in
 * m_result, which a failed conversion leaves as it was.
 */
#include "stage/notes/RteHtmlParser.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum class Depth { TopLevel, Any };

/// Replaces each element of that name by its children. The list of children is built again only where one
/// goes, since a paragraph may hold a great many runs.
void unwrap(MarkupNode &parent, QStringView name, Depth depth)
{
    // Deepest first, so that the children moved up below hold no such element any more. With
    // TopLevel the moved children are not looked at again: a list inside a list stays.
    if (depth == Depth::Any) {
        for (MarkupNode &child : parent.children) {
            unwrap(child, name, depth);
        }
    }
    if (std::ranges::none_of(parent.children,
                             [name](const MarkupNode &child) { return child.name == name; })) {
        return;
    }
    std::vector<MarkupNode> nodes;
    for (MarkupNode &child : parent.children) {
        if (child.name == name) {
            std::ranges::move(child.children, std::back_inserter(nodes));
        } else {
            nodes.push_back(std::move(child));
        }
    }
    parent.children = std::move(nodes);
}

/// The first node of that name inside `parent`, in document order. The empty name finds a text run.
const MarkupNode *firstInside(const MarkupNode &parent, QStringView name)
{
    for (const MarkupNode &child : parent.children) {
        if (const MarkupNode *found = child.name == name ? &child : firstInside(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// A paragraph without text becomes an empty line with the formatting of its first run.
bool markEmptyLines(MarkupNode &root)
{
    for (MarkupNode &paragraph : root.children) {
        if (firstInside(paragraph, {})) {
            continue;
        }
        // Text outside any paragraph fails here too: it has nothing inside.
        const MarkupNode *font = firstInside(paragraph, u"FONT");
        if (!font) {
            return false;
        }
        // The new node copies the attributes before the assignment gives up the old children,
        // among which `font` lies.
        paragraph = {.name = u"BR"_s, .attributes = font->attributes};
    }
    return true;
}

// Neighbouring items share one list, and any other node ends it: P, LI, LI, P, LI becomes P, UL
// with two items, P, UL with one. An item that markEmptyLines turned into a BR therefore splits
// its list.
void groupListItems(MarkupNode &root)
{
    std::vector<MarkupNode> nodes;
    bool inList = false;
    for (MarkupNode &node : root.children) {
        const bool isItem = node.name == u"LI";
        if (isItem && !inList) {
            nodes.push_back(MarkupNode::element(u"UL"_s));
        }
        (isItem ? nodes.back().children : nodes).push_back(std::move(node));
        inList = isItem;
    }
    root.children = std::move(nodes);
}

MarkupNode wrapped(const QString &name, MarkupNode node)
{
    MarkupNode wrapper = MarkupNode::element(name);
    wrapper.children.push_back(std::move(node));
    return wrapper;
}

} // namespace

RteHtmlParser::RteHtmlParser(bool fullNames)
    : m_paragraph(fullNames ? u"DIV"_s : u"d"_s)
    , m_run(fullNames ? u"SPAN"_s : u"s"_s)
    , m_formats{{
          {u"ALIGN"_s, fullNames ? u"text-align"_s : u"ta"_s, Format::Kind::Plain},
          {u"FACE"_s, fullNames ? u"font-family"_s : u"ff"_s, Format::Kind::Quoted},
          {u"SIZE"_s, fullNames ? u"font-size"_s : u"fs"_s, Format::Kind::Pixels},
          {u"COLOR"_s, fullNames ? u"color"_s : u"c"_s, Format::Kind::Plain},
          {u"LETTERSPACING"_s, fullNames ? u"letter-spacing"_s : u"ls"_s, Format::Kind::Pixels},
      }}
{
}

bool RteHtmlParser::ParseToHTML(const QString &textFieldMarkup)
{
    std::optional<MarkupNode> root = MarkupNode::read(textFieldMarkup);
    if (!root) {
        return false;
    }
    // Unwrapping comes first, since the next two steps look for paragraphs and items right under
    // the root. Empty lines must take their format before toWebNames drops empty FONT elements and
    // renames the rest.
    unwrap(*root, u"TEXTFORMAT", Depth::Any);
    if (!markEmptyLines(*root)) {
        return false;
    }
    groupListItems(*root);
    toWebNames(*root);
    m_result = std::move(*root);
    return true;
}

bool RteHtmlParser::ParseToRTE(const QString &webMarkup)
{
    std::optional<MarkupNode> root = MarkupNode::read(webMarkup);
    if (!root) {
        return false;
    }
    // Items leave their list so that each gets a TEXTFORMAT of its own below.
    unwrap(*root, u"UL", Depth::TopLevel);
    toTextFieldNames(*root);
    for (MarkupNode &node : root->children) {
        node = wrapped(u"TEXTFORMAT"_s, std::move(node));
    }
    m_result = std::move(*root);
    return true;
}

void RteHtmlParser::toWebNames(MarkupNode &parent) const
{
    // Tested before the walk goes deeper, so a run that holds just an empty run stays, as an empty
    // element.
    std::erase_if(parent.children,
                  [](const MarkupNode &node) { return node.name == u"FONT" && node.children.empty(); });
    for (MarkupNode &node : parent.children) {
        attributesToStyle(node);
        if (node.name == u"P") {
            node.name = m_paragraph;
        } else if (node.name == u"FONT") {
            node.name = m_run;
        }
        toWebNames(node);
    }
}

void RteHtmlParser::toTextFieldNames(MarkupNode &parent) const
{
    for (MarkupNode &node : parent.children) {
        if (node.name == u"BR") {
            // The format moves to the inner FONT with its STYLE unconverted; the walk into the new
            // P below turns that into attributes.
            node = wrapped(u"P"_s, {.name = u"FONT"_s, .attributes = node.attributes});
        } else if (node.name == m_paragraph) {
            node.name = u"P"_s;
        } else if (node.name == m_run) {
            node.name = u"FONT"_s;
        }
        styleToAttributes(node);
        toTextFieldNames(node);
    }
}

void RteHtmlParser::attributesToStyle(MarkupNode &element) const
{
    element.takeAttribute(u"KERNING"_s);
    QString style;
    for (const auto &[attribute, property, kind] : m_formats) {
        if (const std::optional<QString> value = element.takeAttribute(attribute)) {
            const QStringView quote = kind == Format::Kind::Quoted ? u"'" : u"";
            const QStringView unit = kind == Format::Kind::Pixels ? u"px" : u"";
            // Prepending reverses the table's order: ALIGN center and SIZE 12 give
            // "font-size:12px;text-align:center;" under the full names. The arguments are filled
            // in together, so a "%2" inside a value stays as it is.
            style.prepend(u"%1:%2%3%2%4;"_s.arg(property, quote, *value, unit));
        }
    }
    if (!style.isEmpty()) {
        element.setAttribute(u"STYLE"_s, style + element.attribute(u"STYLE"_s));
    }
}

void RteHtmlParser::styleToAttributes(MarkupNode &element) const
{
    const QString style = element.takeAttribute(u"STYLE"_s).value_or(QString());
    for (const QStringView declaration : qTokenize(style, u';', Qt::SkipEmptyParts)) {
        const QList<QStringView> parts = declaration.split(u':');
        const QString property = parts[0].toString().toLower().remove(u' ');
        const auto format = std::ranges::find(m_formats, property, &Format::property);
        // A declaration without a colon has one part and is skipped like an unknown name; "ta:"
        // has two, and sets an empty ALIGN under the compact names.
        if (format == m_formats.end() || parts.size() < 2) {
            continue;
        }
        QString value = parts[1].toString();
        if (format->kind == Format::Kind::Quoted) {
            value.remove(u'\'').remove(u'"');
        } else if (format->kind == Format::Kind::Pixels) {
            value.remove(u"px"_s);
        }
        element.setAttribute(format->attribute, value);
    }
}
