#include "stage/notes/NotesFormats.h"

#include <algorithm>

using namespace notesPage;

namespace {

Attribute *find(Attributes &attributes, QStringView name)
{
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

/// An attribute that exists keeps its place; a new one goes to the end.
void set(Attributes &attributes, const Attribute &attribute)
{
    if (Attribute *found = find(attributes, attribute.name)) {
        *found = attribute;
    } else {
        attributes.append(attribute);
    }
}

/// The format of a compact property: its name compared as the converter compares it, lower-cased and without
/// spaces, with no copy. No character beyond ASCII is lower-cased into ASCII, but one.
const Format *compactFormat(QStringView property)
{
    char16_t name[2];
    qsizetype length = 0;
    for (const QChar character : property) {
        if (character == u' ') {
            continue;
        }
        const char16_t unit = character.unicode();
        if (unit >= 0x80 || length == 2) {
            // U+212A, the Kelvin sign, lower-cases to a "k", which no property holds.
            return nullptr;
        }
        name[length++] = unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
    }
    const auto found = std::ranges::find(FORMATS, QStringView(name, length), &Format::compactProperty);
    return found == std::end(FORMATS) ? nullptr : found;
}

} // namespace

namespace notesPage {

void styleToAttributes(Attributes &attributes, QStringView style)
{
    for (const QStringView declaration : qTokenize(style, u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = declaration.indexOf(u':');
        const Format *format = colon < 0 ? nullptr : compactFormat(declaration.first(colon));
        if (!format) {
            continue;
        }
        // Anything after a second colon is lost.
        const QStringView value = *qTokenize(declaration.sliced(colon + 1), u':').begin();
        set(attributes, {format->attribute, value, format->kind});
    }
}

const Format *formatOfAttribute(QStringView name)
{
    const auto found = std::ranges::find(FORMATS, name, &Format::attribute);
    return found == std::end(FORMATS) ? nullptr : found;
}

void appendValue(PageText &output, const Attribute &attribute)
{
    const QStringView value = attribute.value;
    for (qsizetype at = 0; at < value.size(); ++at) {
        QChar character = value[at];
        if (attribute.dropped == Format::Kind::Pixels && character == u'p'
            && value.sliced(at).startsWith(u"px")) {
            ++at;
            continue;
        }
        if (attribute.dropped == Format::Kind::Quoted && (character == u'\'' || character == u'"')) {
            continue;
        }
        switch (character.unicode()) {
        case u'\n':
            continue;
        case u'\t':
        case u'\r':
            character = u' ';
            break;
        case u'&':
            output += u"&amp;";
            continue;
        case u'<':
            output += u"&lt;";
            continue;
        case u'"':
            output += u"&quot;";
            continue;
        default:
            break;
        }
        output += character;
    }
}

} // namespace notesPage
