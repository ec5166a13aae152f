#include "ui/text/Markup.h"

#include "ui/text/RichTextWriter.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

/// Far deeper than any formatting goes; Qt's layout recurses over the nesting.
constexpr int MAX_MARKUP_DEPTH = 32;
/// Leaves room for the frame around a text.
constexpr int MAX_FRAMED_DEPTH = 24;

/// Feeds the source to the writer; false when it is no well-formed XML content.
template <typename Writer>
bool readMarkup(const QString &source, Writer &writer, int maxDepth = MAX_MARKUP_DEPTH)
{
    // The reader would take a document type even here, and expand the entities that it declares.
    if (source.contains("<!DOCTYPE"_L1)) {
        return false;
    }
    QXmlStreamReader reader(u"<markup>"_s + source + u"</markup>"_s);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd() && depth <= maxDepth) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            writer.openElement(reader.qualifiedName(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            writer.closeElement();
            break;
        case QXmlStreamReader::Characters:
            writer.addText(reader.text());
            break;
        default:
            break;
        }
    }
    return depth == 0 && !reader.hasError();
}

struct PlainTextWriter
{
    void openElement(QStringView, const QXmlStreamAttributes &) {}
    void closeElement() {}
    void addText(QStringView run) { text += run; }

    QString text;
};

/// Rewrites what simple HTML allows and XML does not: lone tags, the hard blank and a bare ampersand.
QString htmlAsXml(QString source)
{
    static const QRegularExpression LONE_TAG(uR"(<((?:br|img)\b[^<>]*+)(?<!/)>)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression BARE_AMPERSAND(uR"(&(?!(?:amp|lt|gt|quot|apos|#\d+|#x[0-9a-fA-F]+);))"_s);
    return source.replace(LONE_TAG, u"<\\1/>"_s)
        .replace("&nbsp;"_L1, "&#160;"_L1)
        .replace(BARE_AMPERSAND, u"&amp;"_s);
}

/// The writer after it has taken the source, as markup if that can be done and else as one run of text.
template <typename Writer>
Writer writtenFrom(const QString &source, const Writer &blank)
{
    if (Writer writer = blank; readMarkup(source, writer)) {
        return writer;
    }
    if (Writer writer = blank; readMarkup(htmlAsXml(source), writer)) {
        return writer;
    }
    Writer writer = blank;
    writer.addText(source);
    return writer;
}

} // namespace

namespace markup {

QString toRichText(const QString &source, const Options &options)
{
    return source.isEmpty() ? QString() : writtenFrom(source, RichTextWriter(options)).richText();
}

QString wellFormed(const QString &source)
{
    static const QRegularExpression NOT_XML(
        uR"([^\t\n\r\x{20}-\x{D7FF}\x{E000}-\x{FFFD}\x{10000}-\x{10FFFF}])"_s);
    // The round trip drops halves of surrogate pairs, which no pattern matches.
    QString text = QString::fromUtf8(source.toUtf8()).remove(NOT_XML);
    PlainTextWriter ignored;
    if (readMarkup(text, ignored, MAX_FRAMED_DEPTH)) {
        return text;
    }
    const QString repaired = htmlAsXml(text);
    return readMarkup(repaired, ignored, MAX_FRAMED_DEPTH) ? repaired : text.toHtmlEscaped();
}

QString toPlainText(const QString &source)
{
    return writtenFrom(source, PlainTextWriter()).text;
}

} // namespace markup
