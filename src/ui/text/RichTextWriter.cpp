/*
 * Builds one string of Qt rich text from a sequence of element and text events. Opening an element
 * writes a start tag and pushes its end tag on a stack; closing pops that tag and writes it, so
 * the output nests as the events do. The stack also tells whether a link is open, which rules out
 * smileys and a second link inside it. Text first gets breaks in its overlong words and is then
 * escaped, with smileys replaced on the way. Each close needs an open before it, and the result is
 * complete only when all elements are closed.
 */
#include "ui/text/RichTextWriter.h"

#include "common/Assets.h"
#include "ui/pictures/AssetImageProvider.h"
#include "ui/theme/StyleSheet.h"

#include <QUrl>
#include <QXmlStreamAttributes>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr double MIN_MARKUP_FONT_SIZE = 8;
constexpr double MAX_MARKUP_FONT_SIZE = 48;
constexpr int MAX_UNBROKEN_WORD = 256;
constexpr QChar ZERO_WIDTH_SPACE = u'\u200B';
constexpr auto LINK_END = "</a>"_L1;

struct Smiley
{
    QStringView characters;
    QStringView image;
};

// No entry is the start of another, so their order does not matter. An entry such as ":))" would
// have to come before ":)".
constexpr std::array SMILEYS{
    Smiley{u":)", u"SmileySmile"},   Smiley{u":-)", u"SmileySmile"},   Smiley{u":(", u"SmileySad"},
    Smiley{u":-(", u"SmileySad"},    Smiley{u";)", u"SmileyWink"},     Smiley{u";-)", u"SmileyWink"},
    Smiley{u":D", u"SmileyGrin"},    Smiley{u":-D", u"SmileyGrin"},    Smiley{u":P", u"SmileyTongue"},
    Smiley{u":-P", u"SmileyTongue"}, Smiley{u":O", u"SmileySurprise"}, Smiley{u":-O", u"SmileySurprise"},
    Smiley{u":|", u"SmileyNeutral"}, Smiley{u":-|", u"SmileyNeutral"}, Smiley{u"<3", u"SmileyHeart"},
};

/// A smiley stands apart from words, so that "Note:Done" and "x<30" stay as they are.
const Smiley *smileyAt(QStringView text, qsizetype at)
{
    // Each entry of the table starts with one of these three characters; one that starts with
    // another would never be found until it is added here. The first character of a run counts as
    // standing apart, whatever the element before it ended in.
    if (!QStringView(u":;<").contains(text[at]) || (at > 0 && !text[at - 1].isSpace())) {
        return nullptr;
    }
    const QStringView rest = text.sliced(at);
    const auto *found = std::ranges::find_if(SMILEYS, [rest](const Smiley &smiley) {
        const qsizetype end = smiley.characters.size();
        return rest.startsWith(smiley.characters, Qt::CaseInsensitive)
               && (end == rest.size() || !rest[end].isLetterOrNumber());
    });
    return found != SMILEYS.end() ? found : nullptr;
}

QStringView markupAttribute(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    // The first match wins. A missing attribute and a blank one both come out empty, so callers
    // need not tell them apart. The view points into the attributes and must not outlive them.
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName().compare(name, Qt::CaseInsensitive) == 0) {
            return attribute.value().trimmed();
        }
    }
    return {};
}

/// Hexadecimal digits are a number, so "#0" is black and "#ff" blue.
QColor markupColor(QStringView text)
{
    bool isNumber = false;
    // Digits are tried before names, and short forms are not expanded: "#fff" is 0x000FFF and not
    // white. "red" is no hexadecimal number and is looked up as a name. Empty text gives an
    // invalid colour, which callers take as none.
    const QRgb number = text.sliced(text.startsWith(u'#') ? 1 : 0).toUInt(&isNumber, 16);
    return isNumber ? QColor(number) : QColor::fromString(text);
}

bool isFontName(QStringView text)
{
    // The name is set unescaped between single quotes inside a style attribute, so a quote or a
    // semicolon in it would end the value early.
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) {
        return c.isLetterOrNumber() || c == u' ' || c == u'-';
    });
}

} // namespace

RichTextWriter::RichTextWriter(const markup::Options &options)
    : m_options(options)
{
}

void RichTextWriter::openElement(QStringView name, const QXmlStreamAttributes &attributes)
{
    // An end tag is pushed even when it is empty, so that `closeElement()` always pops the one
    // that belongs to its element.
    m_endTags.append(writeStartTag(name.toString().toLower(), attributes));
}

void RichTextWriter::closeElement()
{
    m_text += m_endTags.last();
    m_endTags.removeLast();
}

void RichTextWriter::addText(QStringView run)
{
    // Breaks go in before the escaping; afterwards one could land inside an entity such as `&amp;`
    // and spoil it.
    const QString text = withBreaksInLongWords(run);
    if (m_options.smileys && !isInside(LINK_END)) {
        writeWithSmileys(text);
    } else {
        writeEscaped(text);
    }
}

/// For every line, Qt's layout reads on to the end of the word: seconds for a word of 64 KB.
QString RichTextWriter::withBreaksInLongWords(QStringView text)
{
    QString broken;
    broken.reserve(text.size());
    for (const QChar character : text) {
        // The count is a member, so a word that runs on through several elements is still counted
        // as one. With no space in sight, breaks come before the 257th and the 513th character. A
        // low surrogate is never parted from its high one: the break waits for the next character.
        m_wordLength = character == u' ' ? 0 : m_wordLength + 1;
        if (m_wordLength > MAX_UNBROKEN_WORD && !character.isLowSurrogate()) {
            broken += ZERO_WIDTH_SPACE;
            m_wordLength = 1;
        }
        broken += character;
    }
    return broken;
}

QString RichTextWriter::richText() const
{
    return m_options.preserveWhitespace ? u"<div style=\"white-space:pre-wrap\">"_s + m_text + u"</div>"_s
                                        : m_text;
}

QLatin1String RichTextWriter::writeStartTag(const QString &name, const QXmlStreamAttributes &attributes)
{
    // The stack keeps only a view of the end tag, so it must be a literal and not a temporary
    // string.
    const auto tag = [this](const QString &start, QLatin1String end) {
        m_text += start;
        return end;
    };
    if (name == u"p") {
        return tag(u"<div style=\"%1\">"_s.arg(styleOf(attributes)), "</div>"_L1);
    }
    if (name == u"span" || name == u"font") {
        return tag(u"<span style=\"%1\">"_s.arg(styleOf(attributes)), "</span>"_L1);
    }
    if (name == u"b") {
        return tag(u"<b>"_s, "</b>"_L1);
    }
    if (name == u"i") {
        return tag(u"<i>"_s, "</i>"_L1);
    }
    if (name == u"u") {
        return tag(u"<u>"_s, "</u>"_L1);
    }
    if (name == u"br") {
        return tag(u"<br/>"_s, {});
    }
    if (name == u"li") {
        return tag(u"<div>&#8226;&#160;"_s, "</div>"_L1);
    }
    if (name == u"a" && !isInside(LINK_END)) {
        return writeLink(markupAttribute(attributes, "href"_L1));
    }
    if (name == u"img" && m_options.packagedImages) {
        // The name is written into the tag as it is, so only one that the assets know gets that
        // far.
        if (const QString image = markupAttribute(attributes, "src"_L1).toString(); Assets::hasImage(image)) {
            writeImage(image);
        }
    }
    // Unknown elements, links inside a link and refused pictures end here: they write no tag, but
    // the text inside them still arrives through `addText()`.
    return {};
}

QLatin1String RichTextWriter::writeLink(QStringView address)
{
    const bool isBare = address.startsWith(u"www.", Qt::CaseInsensitive);
    const QUrl url(isBare ? u"http://"_s + address.toString() : address.toString());
    const QString scheme = url.scheme();
    // QUrl puts the scheme in lower case, so "HTTPS:" passes too. A refused link leaves its text
    // without a tag.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto")) {
        return {};
    }
    m_text += "<a href=\""_L1;
    // The encoding leaves the ampersands between query items alone; the escaping turns them into
    // `&amp;` for the attribute.
    writeEscaped(url.toString(QUrl::FullyEncoded));
    m_text += m_options.linkColor.isValid() ? u"\" style=\"color:%1\">"_s.arg(m_options.linkColor.name())
                                            : u"\">"_s;
    return LINK_END;
}

QString RichTextWriter::styleOf(const QXmlStreamAttributes &attributes) const
{
    const auto is = [&](QLatin1String name, QLatin1String value) {
        return markupAttribute(attributes, name).compare(value, Qt::CaseInsensitive) == 0;
    };
    QString style;
    if (const QColor color = markupColor(markupAttribute(attributes, "color"_L1)); color.isValid()) {
        const QColor &background = m_options.background;
        style += u"color:%1;"_s.arg(
            (background.isValid() ? stylesheet::readableOn(color, background) : color).name());
    }
    // A signed size is relative to a base that we do not know.
    if (const QStringView size = markupAttribute(attributes, "size"_L1);
        !size.isEmpty() && size[0].isDigit()) {
        // The limits apply before the scale, so "100" at a scale of 2 gives 96 pixels. Text that
        // starts with a digit but is no number, such as "12pt", reads as 0 and is raised to 8.
        const double units = std::clamp(size.toDouble(), MIN_MARKUP_FONT_SIZE, MAX_MARKUP_FONT_SIZE);
        style += u"font-size:%1px;"_s.arg(qRound(units * m_options.fontScale));
    }
    if (const QStringView face = markupAttribute(attributes, "face"_L1); isFontName(face)) {
        style += u"font-family:'%1';"_s.arg(face);
    }
    if (is("fontWeight"_L1, "bold"_L1)) {
        style += "font-weight:600;"_L1;
    }
    if (is("fontStyle"_L1, "italic"_L1)) {
        style += "font-style:italic;"_L1;
    }
    if (is("textDecoration"_L1, "underline"_L1)) {
        style += "text-decoration:underline;"_L1;
    }
    return style;
}

void RichTextWriter::writeImage(const QString &name)
{
    m_text += u"<img src=\"%1\" style=\"vertical-align:middle\"/>"_s.arg(
        AssetImageProvider::urlAtHeight(name, m_options.imageHeight));
}

void RichTextWriter::writeEscaped(QStringView text)
{
    m_text += text.toString().toHtmlEscaped();
}

void RichTextWriter::writeWithSmileys(QStringView text)
{
    // The first character not yet written. In "Hi :) there" the smiley at 3 writes "Hi " and the
    // picture and moves this to 5, and " there" follows after the loop. The scan also passes over
    // the smiley's own characters, but finds none there, since no space precedes them.
    qsizetype written = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const Smiley *smiley = smileyAt(text, at)) {
            writeEscaped(text.sliced(written, at - written));
            writeImage(smiley->image.toString());
            written = at + smiley->characters.size();
        }
    }
    writeEscaped(text.sliced(written));
}
