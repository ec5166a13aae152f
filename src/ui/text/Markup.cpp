#include "ui/text/Markup.h"

#include "ui/text/RichTextWriter.h"
#include "ui/text/ShownText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

/// Far deeper than any formatting goes; Qt's layout recurses over the nesting.
constexpr int MAX_MARKUP_DEPTH = 32;
/// Leaves room for the frame around a text.
constexpr int MAX_FRAMED_DEPTH = 24;

/// Feeds what the reader reads to the writer, up to a depth; returns the depth where it stopped.
template <typename Writer>
int readInto(QXmlStreamReader &reader, Writer &writer, int maxDepth)
{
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
    return depth;
}

/// The reader would take a document type even inside the frame, and expand the entities that it declares.
bool declaresDocumentType(const QString &source)
{
    return source.contains("<!DOCTYPE"_L1);
}

/// Feeds the source to the writer; false when it is no well-formed XML content.
template <typename Writer>
bool readMarkup(const QString &source, Writer &writer, int maxDepth = MAX_MARKUP_DEPTH)
{
    if (declaresDocumentType(source)) {
        return false;
    }
    QXmlStreamReader reader(u"<markup>"_s + source + u"</markup>"_s);
    return readInto(reader, writer, maxDepth) == 0 && !reader.hasError();
}

/// The same for the beginning of a source, which may leave elements open; it must not end inside a tag.
template <typename Writer>
bool readMarkupStart(const QString &start, Writer &writer)
{
    if (declaresDocumentType(start)) {
        return false;
    }
    // The reader holds back the text at the end until it sees what follows.
    QXmlStreamReader reader(u"<markup>"_s + start + u"<?end?>"_s);
    return readInto(reader, writer, MAX_MARKUP_DEPTH) <= MAX_MARKUP_DEPTH
           && (!reader.hasError() || reader.error() == QXmlStreamReader::PrematureEndOfDocumentError);
}

/// Writes back the markup that it reads, and closes what is left open.
class MarkupEchoWriter
{
public:
    void openElement(QStringView name, const QXmlStreamAttributes &attributes)
    {
        // The frame around the source is not its own.
        if (std::exchange(m_isInFrame, true)) {
            m_text += u'<';
            m_text += name;
            for (const QXmlStreamAttribute &attribute : attributes) {
                m_text += u' ';
                m_text += attribute.qualifiedName();
                m_text += "=\""_L1 + attribute.value().toString().toHtmlEscaped() + u'"';
            }
            m_text += u'>';
            m_open.append(name.toString());
        }
    }
    void closeElement()
    {
        if (!m_open.isEmpty()) {
            m_text += "</"_L1 + m_open.takeLast() + u'>';
        }
    }
    void addText(QStringView run) { m_text += run.toString().toHtmlEscaped(); }

    QString endedWith(QChar mark) const
    {
        QString text = m_text + mark;
        for (auto name = m_open.crbegin(); name != m_open.crend(); ++name) {
            text += "</"_L1 + *name + u'>';
        }
        return text;
    }

private:
    QString m_text;
    QStringList m_open;
    bool m_isInFrame = false;
};

/// Where the first `length` characters end, short of a character that they would split.
qsizetype cutPlace(QStringView text, qsizetype length)
{
    return text[length - 1].isHighSurrogate() ? length - 1 : length;
}

/// The same, short of a tag or an entity too.
qsizetype markupCutPlace(QStringView text, qsizetype length)
{
    qsizetype end = cutPlace(text, length);
    const QStringView kept = text.first(end);
    if (const qsizetype tag = kept.lastIndexOf(u'<'); tag > kept.lastIndexOf(u'>')) {
        end = tag;
    }
    if (const qsizetype entity = kept.first(end).lastIndexOf(u'&');
        entity > kept.first(end).lastIndexOf(u';')) {
        end = entity;
    }
    return end;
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

namespace shown {

QString plainText(const QString &text, qsizetype length)
{
    return text.size() <= length ? text : text.first(cutPlace(text, length)) + MORE;
}

QString markup(const QString &source, qsizetype length)
{
    if (source.size() <= length) {
        return source;
    }
    const QString start = source.first(markupCutPlace(source, length));
    for (const QString &attempt : {start, htmlAsXml(start)}) {
        if (MarkupEchoWriter writer; readMarkupStart(attempt, writer)) {
            return writer.endedWith(MORE);
        }
    }
    return start.toHtmlEscaped() + MORE;
}

} // namespace shown
