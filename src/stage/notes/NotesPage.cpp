#include "stage/notes/NotesPage.h"

#include "stage/notes/MarkupNode.h"
#include "stage/notes/MarkupTree.h"
#include "stage/notes/NotesFormats.h"
#include "stage/notes/NotesPageText.h"

#include <algorithm>
#include <array>

using namespace notesPage;

namespace {

using Node = MarkupTree::Node;

/// What an element of the stored markup is to the conversions. Paragraphs and runs go by their compact
/// names or by those of the text-field form, which pass the first conversion unchanged.
enum class Role : uint8_t { Other, Paragraph, Run, EmptyLine, List, Item, Wrapper, Text };

Role roleOfElement(QStringView name)
{
    switch (name.size()) {
    case 1:
        return name[0] == u'd' || name[0] == u'P' ? Role::Paragraph
               : name[0] == u's'                  ? Role::Run
                                                  : Role::Other;
    case 2:
        return name == u"BR"   ? Role::EmptyLine
               : name == u"UL" ? Role::List
               : name == u"LI" ? Role::Item
                               : Role::Other;
    case 4:
        return name == u"FONT" ? Role::Run : Role::Other;
    case 10:
        return name == u"TEXTFORMAT" ? Role::Wrapper : Role::Other;
    default:
        return Role::Other;
    }
}

uint8_t kindOfElement(QStringView name)
{
    return uint8_t(roleOfElement(name));
}

/// Appends a run's text with the escapes that XML needs, and without line ends. Plain characters are copied
/// a stretch at a time.
void appendText(PageText &output, QStringView text)
{
    const QChar *plain = text.begin();
    const auto flush = [&](const QChar *at, QStringView escape) {
        output += QStringView(plain, at);
        output += escape;
        plain = at + 1;
    };
    for (const QChar *at = text.begin(); at != text.end(); ++at) {
        switch (at->unicode()) {
        case u'&':
            flush(at, u"&amp;");
            break;
        case u'<':
            flush(at, u"&lt;");
            break;
        case u'>':
            flush(at, u"&gt;");
            break;
        case u'\r':
        case u'\n':
            flush(at, {});
            break;
        default:
            break;
        }
    }
    output += QStringView(plain, text.end());
}

/// Writes the page while it walks the stored markup, taking each node as the text-field form would hold it
/// and the web form would make of it.
class PageWriter
{
public:
    /// The page names in full what the stored markup names in short, "DIV" for "d" and "SPAN" for "s": it
    /// is expected to hold at most twice as many characters.
    PageWriter(const MarkupTree &tree, qsizetype markupSize)
        : m_tree(tree)
        , m_page(2 * markupSize)
    {
    }

    /// False where the text-field form cannot be read again or makes no web form.
    bool write()
    {
        if (!isReadableAsTextFieldForm()) {
            return false;
        }
        bool inList = false;
        for (const Node &node : children(m_tree.root())) {
            if (roleOf(node) == Role::List) {
                for (const Node &item : children(node)) {
                    if (!writeParagraph(item, inList)) {
                        return false;
                    }
                }
            } else if (!writeParagraph(node, inList)) {
                return false;
            }
        }
        if (inList) {
            m_page += u"</UL>";
        }
        return true;
    }

    QString page() { return m_page.take(); }

private:
    class Children
    {
    public:
        struct Iterator
        {
            const Node &operator*() const { return tree->node(index); }
            Iterator &operator++()
            {
                index = tree->node(index).nextSibling;
                return *this;
            }
            bool operator==(const Iterator &other) const { return index == other.index; }

            const MarkupTree *tree;
            int index;
        };

        Iterator begin() const { return {m_tree, m_parent.firstChild}; }
        Iterator end() const { return {m_tree, -1}; }

        Children(const MarkupTree &tree, const Node &parent)
            : m_tree(&tree)
            , m_parent(parent)
        {
        }

    private:
        const MarkupTree *m_tree;
        const Node &m_parent;
    };

    Children children(const Node &parent) const { return {m_tree, parent}; }

    static Role roleOf(const Node &node) { return node.isText ? Role::Text : Role(node.kind); }

    /// The name in the web form of an element that is no empty line.
    QStringView webName(const Node &element) const
    {
        const Role role = roleOf(element);
        return role == Role::Paragraph ? u"DIV" : role == Role::Run ? u"SPAN" : m_tree.name(element);
    }

    /// The second reading takes no more elements and depth than the first. The text-field form wraps each
    /// paragraph, unwraps the lists at the top and makes two elements of an empty line.
    bool isReadableAsTextFieldForm() const
    {
        int elements = 1;
        int deepest = 0;
        const auto measure = [&](const auto &self, const Node &node, int depth) -> void {
            if (node.isText) {
                return;
            }
            const bool isEmptyLine = roleOf(node) == Role::EmptyLine;
            elements += isEmptyLine ? 2 : 1;
            deepest = std::max(deepest, isEmptyLine ? depth + 1 : depth);
            if (!isEmptyLine) {
                for (const Node &child : children(node)) {
                    self(self, child, depth + 1);
                }
            }
        };
        const auto measureParagraph = [&](const Node &node) {
            ++elements;
            measure(measure, node, 2);
        };
        for (const Node &node : children(m_tree.root())) {
            if (roleOf(node) == Role::List) {
                for (const Node &item : children(node)) {
                    measureParagraph(item);
                }
            } else {
                measureParagraph(node);
            }
        }
        return elements <= MarkupNode::MAX_ELEMENTS && size_t(deepest) < MarkupNode::MAX_DEPTH;
    }

    Attributes textFieldAttributes(const Node &element) const
    {
        Attributes attributes;
        QStringView style;
        bool hasStyle = false;
        for (int index = 0; index < element.attributeCount; ++index) {
            const auto [name, value] = m_tree.attribute(element, index);
            if (name == u"STYLE") {
                style = value;
                hasStyle = true;
            } else {
                attributes.append({name, value});
            }
        }
        if (hasStyle) {
            styleToAttributes(attributes, style);
        }
        return attributes;
    }

    /// The web form drops the paragraph wrappers of the text-field form wherever they stand.
    template <typename Visit>
    void forEachChildUnwrapped(const Node &parent, const Visit &visit) const
    {
        for (const Node &child : children(parent)) {
            if (roleOf(child) == Role::Wrapper) {
                forEachChildUnwrapped(child, visit);
            } else {
                visit(child);
            }
        }
    }

    bool hasChildUnwrapped(const Node &parent) const
    {
        for (const Node &child : children(parent)) {
            if (roleOf(child) != Role::Wrapper || hasChildUnwrapped(child)) {
                return true;
            }
        }
        return false;
    }

    /// A run without text is dropped from the web form.
    bool isEmptyRun(const Node &node) const { return roleOf(node) == Role::Run && !hasChildUnwrapped(node); }

    /// An empty line's text goes with it.
    bool hasText(const Node &node) const
    {
        if (node.isText) {
            return true;
        }
        if (roleOf(node) != Role::EmptyLine) {
            for (const Node &child : children(node)) {
                if (hasText(child)) {
                    return true;
                }
            }
        }
        return false;
    }

    /// The first run inside, in the order of the text-field form: an empty line holds one.
    const Node *firstRunInside(const Node &parent) const
    {
        for (const Node &child : children(parent)) {
            if (child.isText) {
                continue;
            }
            if (roleOf(child) == Role::EmptyLine || roleOf(child) == Role::Run) {
                return &child;
            }
            if (const Node *found = firstRunInside(child)) {
                return found;
            }
        }
        return nullptr;
    }

    /// A node of the top level; a paragraph without text becomes an empty line with its first run's format.
    bool writeParagraph(const Node &node, bool &inList)
    {
        if (roleOf(node) == Role::Wrapper) {
            for (const Node &child : children(node)) {
                if (!writeParagraph(child, inList)) {
                    return false;
                }
            }
            return true;
        }
        if (node.isText) {
            return false;
        }
        const bool isParagraph = hasText(node);
        const Node *run = isParagraph                       ? nullptr
                          : roleOf(node) == Role::EmptyLine ? &node
                                                            : firstRunInside(node);
        if (!isParagraph && !run) {
            return false;
        }
        const bool isItem = isParagraph && roleOf(node) == Role::Item;
        if (inList != isItem) {
            m_page += isItem ? u"<UL>" : u"</UL>";
        }
        inList = isItem;
        if (isParagraph) {
            writeElement(node);
        } else {
            writeStartTag(u"BR", textFieldAttributes(*run));
            m_page += u"/>";
        }
        return true;
    }

    /// The attributes of the text-field form become declarations of the web form's style, which goes last,
    /// each in front of those before it. The text-field form has no style of its own.
    void writeStartTag(QStringView name, const Attributes &textFieldAttributes)
    {
        m_page += u'<';
        m_page += name;
        std::array<const Attribute *, std::size(FORMATS)> formatted{};
        bool isFormatted = false;
        for (const Attribute &attribute : textFieldAttributes) {
            if (attribute.name == u"KERNING") {
                continue;
            }
            if (const Format *format = formatOfAttribute(attribute.name)) {
                formatted[format - FORMATS] = &attribute;
                isFormatted = true;
                continue;
            }
            m_page += u' ';
            m_page += attribute.name;
            m_page += u"=\"";
            appendValue(m_page, attribute);
            m_page += u'"';
        }
        if (!isFormatted) {
            return;
        }
        m_page += u" STYLE=\"";
        for (size_t index = formatted.size(); index-- > 0;) {
            if (const Attribute *attribute = formatted[index]) {
                const Format &format = FORMATS[index];
                const QStringView quote = format.kind == Format::Kind::Quoted ? u"'" : u"";
                m_page += format.fullProperty;
                m_page += u':';
                m_page += quote;
                appendValue(m_page, *attribute);
                m_page += quote;
                m_page += format.kind == Format::Kind::Pixels ? u"px;" : u";";
            }
        }
        m_page += u'"';
    }

    void writeNode(const Node &node)
    {
        if (node.isText) {
            appendText(m_page, m_tree.text(node));
        } else if (roleOf(node) == Role::EmptyLine) {
            // A paragraph whose only run is empty, and is dropped.
            m_page += u"<DIV/>";
        } else {
            writeElement(node);
        }
    }

    void writeElement(const Node &element)
    {
        const QStringView name = webName(element);
        if (element.attributeCount == 0) {
            m_page += u'<';
            m_page += name;
        } else {
            writeStartTag(name, textFieldAttributes(element));
        }
        bool isEmpty = true;
        forEachChildUnwrapped(element, [&](const Node &child) {
            if (isEmptyRun(child)) {
                return;
            }
            if (std::exchange(isEmpty, false)) {
                m_page += u'>';
            }
            writeNode(child);
        });
        if (isEmpty) {
            m_page += u"/>";
            return;
        }
        m_page += u"</";
        m_page += name;
        m_page += u'>';
    }

    const MarkupTree &m_tree;
    PageText m_page;
};

} // namespace

namespace notesPage {

std::variant<QString, Failure> fromCompactMarkup(const QString &compactMarkup)
{
    const std::optional<MarkupTree> tree = MarkupTree::read(compactMarkup, kindOfElement);
    if (!tree) {
        return Failure::Unreadable;
    }
    PageWriter writer(*tree, compactMarkup.size());
    if (!writer.write()) {
        return Failure::Unconvertible;
    }
    return writer.page();
}

} // namespace notesPage
