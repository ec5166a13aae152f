#include "ui/text/Markup.h"

#include "ui/text/RichTextWriter.h"
#include "ui/text/ShownText.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

/// Far deeper than any formatting goes; Qt's layout recurses over the nesting.
constexpr int MAX_MARKUP_DEPTH = 32;
/// Leaves room for the frame around a text.
constexpr int MAX_FRAMED_DEPTH = 24;

/// Hands the writer the token that the reader has just read; returns how it changes the depth.
template <typename Writer>
int writeToken(QXmlStreamReader::TokenType token, const QXmlStreamReader &reader, Writer &writer)
{
    switch (token) {
    case QXmlStreamReader::StartElement:
        writer.openElement(reader.qualifiedName(), reader.attributes());
        return 1;
    case QXmlStreamReader::EndElement:
        writer.closeElement();
        return -1;
    case QXmlStreamReader::Characters:
        writer.addText(reader.text());
        return 0;
    default:
        return 0;
    }
}

/// Feeds what the reader reads to the writer, up to a depth; returns the depth where it stopped.
template <typename Writer>
int readInto(QXmlStreamReader &reader, Writer &writer, int maxDepth)
{
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd() && depth <= maxDepth) {
        depth += writeToken(reader.readNext(), reader, writer);
    }
    return depth;
}

constexpr QLatin1StringView DOCUMENT_TYPE("<!DOCTYPE");

/// The reader would take a document type even inside the frame, and expand the entities that it declares.
bool declaresDocumentType(const QString &source)
{
    return source.contains(DOCUMENT_TYPE);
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

/// No grapheme that a person reads holds more than eight code units, on average over a line.
constexpr qsizetype UNITS_PER_GRAPHEME = 8;

/// The end of the first `count` graphemes of `text`, or of as many as it has; lowers `count` by those taken.
/// Only the start of the text that they can take is read.
qsizetype graphemesEnd(QStringView text, qsizetype &count)
{
    const QStringView start = text.first(std::min(text.size(), UNITS_PER_GRAPHEME * count + 1));
    // The end of a part is no boundary of the whole unless the part is the whole.
    const qsizetype lastBoundary = start.size() < text.size() ? start.size() - 1 : start.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, start);
    qsizetype end = 0;
    for (qsizetype next = finder.toNextBoundary(); count > 0 && next >= 0 && next <= lastBoundary;
         next = finder.toNextBoundary()) {
        end = next;
        --count;
    }
    return end;
}

/// Where a cut at `end` goes instead: before the word, when it is an address that the chat would link.
qsizetype beforeAddress(QStringView run, qsizetype end)
{
    if (end == 0 || end == run.size() || run[end].isSpace()) {
        return end;
    }
    const qsizetype wordStart = [&] {
        qsizetype place = end;
        while (place > 0 && !run[place - 1].isSpace()) {
            --place;
        }
        return place;
    }();
    const QStringView kept = run.sliced(wordStart, end - wordStart);
    const bool isAddress =
        kept.contains("://"_L1) || kept.contains("www."_L1, Qt::CaseInsensitive) || kept.contains(u'@');
    return isAddress ? wordStart : end;
}

/// The start tag as the reader read it.
QString startTag(QStringView name, const QXmlStreamAttributes &attributes)
{
    QString tag = u'<' + name.toString();
    for (const QXmlStreamAttribute &attribute : attributes) {
        tag += u' ' + attribute.qualifiedName().toString() + "=\""_L1
               + attribute.value().toString().toHtmlEscaped() + u'"';
    }
    return tag + u'>';
}

/// Writes back the markup that it reads until it has taken as many graphemes as a person is to see, and then
/// closes what is left open. A link is kept whole or not at all.
class CuttingWriter
{
public:
    explicit CuttingWriter(qsizetype length)
        : m_left(length)
    {
    }

    /// Something follows what may be shown.
    bool isCut() const { return m_isCut; }

    void openElement(QStringView name, const QXmlStreamAttributes &attributes)
    {
        // The frame around the source is not its own.
        if (!std::exchange(m_isInFrame, true)) {
            return;
        }
        if (m_left == 0) {
            cut();
            return;
        }
        if (m_linkDepth < 0 && name.compare("a"_L1, Qt::CaseInsensitive) == 0) {
            m_linkDepth = m_open.size();
            m_linkStart = m_text.size();
        }
        m_text += startTag(name, attributes);
        m_open.append(name.toString());
    }
    void closeElement()
    {
        if (m_open.isEmpty()) {
            return;
        }
        m_text += "</"_L1 + m_open.takeLast() + u'>';
        if (m_open.size() == m_linkDepth) {
            m_linkDepth = -1;
        }
    }
    void addText(QStringView run)
    {
        if (run.isEmpty()) {
            return;
        }
        if (m_left == 0) {
            cut();
            return;
        }
        qsizetype end = graphemesEnd(run, m_left);
        if (end < run.size()) {
            end = beforeAddress(run, end);
        }
        m_text += run.first(end).toString().toHtmlEscaped();
        if (end < run.size()) {
            cut();
        }
    }

    QString endedWith(QChar mark) const
    {
        QString text = m_text + mark;
        for (auto name = m_open.crbegin(); name != m_open.crend(); ++name) {
            text += "</"_L1 + *name + u'>';
        }
        return text;
    }

private:
    void cut()
    {
        m_isCut = true;
        m_left = 0;
        if (m_linkDepth >= 0) {
            m_text.truncate(m_linkStart);
            m_open.resize(m_linkDepth);
        }
    }

    qsizetype m_left;
    QString m_text;
    QStringList m_open;
    bool m_isInFrame = false;
    bool m_isCut = false;
    /// Of the link that is open: how many elements were open around it, and where it began.
    qsizetype m_linkDepth = -1;
    qsizetype m_linkStart = 0;
};

/// Writes back the whole markup that it reads, in pieces of about as many graphemes each.
class PiecesWriter
{
public:
    explicit PiecesWriter(qsizetype length)
        : m_length(length)
        , m_left(length)
    {
    }

    void openElement(QStringView name, const QXmlStreamAttributes &attributes)
    {
        if (!std::exchange(m_isInFrame, true)) {
            return;
        }
        const QString tag = startTag(name, attributes);
        m_text += tag;
        if (m_linkDepth < 0 && name.compare("a"_L1, Qt::CaseInsensitive) == 0) {
            m_linkDepth = m_open.size();
        }
        m_open.append({name.toString(), tag});
    }
    void closeElement()
    {
        if (m_open.isEmpty()) {
            return;
        }
        m_text += "</"_L1 + m_open.takeLast().name + u'>';
        if (m_open.size() == m_linkDepth) {
            m_linkDepth = -1;
        }
    }
    void addText(QStringView run)
    {
        while (!run.isEmpty()) {
            if (m_left == 0 && m_linkDepth < 0) {
                endPiece();
            }
            if (m_linkDepth >= 0) {
                m_text += run.toString().toHtmlEscaped();
                qsizetype untaken = run.size();
                graphemesEnd(run, untaken);
                m_left = std::max(m_left - (run.size() - untaken), qsizetype{0});
                return;
            }
            qsizetype left = m_left;
            qsizetype end = graphemesEnd(run, left);
            // A piece that holds nothing yet takes a part of an address longer than itself.
            if (const qsizetype beforeWord = beforeAddress(run, end); beforeWord > 0 || m_left < m_length) {
                end = beforeWord;
            }
            m_text += run.first(end).toString().toHtmlEscaped();
            m_left = end < run.size() ? 0 : left;
            run = run.sliced(end);
        }
    }

    QStringList pieces()
    {
        if (m_pieces.isEmpty() || m_left < m_length) {
            endPiece();
        }
        return m_pieces;
    }

private:
    struct OpenElement
    {
        QString name;
        QString startTag;
    };

    void endPiece()
    {
        QString piece = m_text;
        for (auto element = m_open.crbegin(); element != m_open.crend(); ++element) {
            piece += "</"_L1 + element->name + u'>';
        }
        m_pieces.append(piece);
        m_text.clear();
        for (const OpenElement &element : m_open) {
            m_text += element.startTag;
        }
        m_left = m_length;
    }

    const qsizetype m_length;
    qsizetype m_left;
    QString m_text;
    QList<OpenElement> m_open;
    QStringList m_pieces;
    bool m_isInFrame = false;
    qsizetype m_linkDepth = -1;
};

/// Hands the reader the source a part at a time, each twice the last, so that only about as much as is shown
/// is read.
class PartFeeder
{
public:
    PartFeeder(const QString &source, qsizetype firstPart)
        : m_source(source)
        , m_part(firstPart)
    {
    }

    bool isDone() const { return m_fed == m_source.size(); }

    /// False when the part declares a document type, which the reader would take even inside the frame.
    [[nodiscard]] bool feed(QXmlStreamReader &reader)
    {
        const qsizetype size = std::min(m_part, m_source.size() - m_fed);
        // A declaration may begin in the part before.
        const qsizetype overlap = std::min(m_fed, DOCUMENT_TYPE.size() - 1);
        if (QStringView(m_source).sliced(m_fed - overlap, size + overlap).contains(DOCUMENT_TYPE)) {
            return false;
        }
        reader.addData(m_source.sliced(m_fed, size));
        m_fed += size;
        m_part *= 2;
        if (isDone()) {
            reader.addData(u"</markup>"_s);
        }
        return true;
    }

private:
    const QString &m_source;
    qsizetype m_part;
    qsizetype m_fed = 0;
};

/// Feeds the source to the writer until the writer has cut it; false when its start is no well-formed XML
/// content.
bool readUntilCut(const QString &source, CuttingWriter &writer, qsizetype length)
{
    QXmlStreamReader reader;
    reader.setNamespaceProcessing(false);
    reader.addData(u"<markup>"_s);
    PartFeeder feeder(source, UNITS_PER_GRAPHEME * length);
    if (!feeder.feed(reader)) {
        return false;
    }
    int depth = 0;
    while (!writer.isCut() && depth <= MAX_MARKUP_DEPTH) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid
            && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && !feeder.isDone()) {
            if (!feeder.feed(reader)) {
                return false;
            }
            continue;
        }
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            break;
        }
        depth += writeToken(token, reader, writer);
    }
    return depth <= MAX_MARKUP_DEPTH && !reader.hasError();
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
    if (text.size() <= length) {
        return text;
    }
    qsizetype left = length;
    const qsizetype end = graphemesEnd(text, left);
    return end == text.size() ? text : text.first(end) + MORE;
}

QString isolated(const QString &name)
{
    constexpr QChar FIRST_STRONG_ISOLATE = u'\u2068';
    constexpr QChar POP_DIRECTIONAL_ISOLATE = u'\u2069';
    static const QRegularExpression ISOLATES(u"[\u2066-\u2069]"_s);
    return FIRST_STRONG_ISOLATE + QString(name).remove(ISOLATES) + POP_DIRECTIONAL_ISOLATE;
}

QString markup(const QString &source, qsizetype length)
{
    // No text shows more graphemes than it has characters.
    if (source.size() <= length) {
        return source;
    }
    // The reader holds a run of text back until it sees what follows, so a long text without markup would be
    // read to its end.
    if (!source.contains(u'<') && !source.contains(u'&')) {
        CuttingWriter writer(length);
        writer.addText(source);
        return writer.isCut() ? writer.endedWith(MORE) : source;
    }
    const auto cutFrom = [&](const QString &attempt) -> std::optional<QString> {
        if (CuttingWriter writer(length); readUntilCut(attempt, writer, length)) {
            return writer.isCut() ? writer.endedWith(MORE) : attempt;
        }
        return std::nullopt;
    };
    // The repair reads the whole source, so it is made only when the start needs it.
    if (auto shown = cutFrom(source)) {
        return *shown;
    }
    if (auto shown = cutFrom(htmlAsXml(source))) {
        return *shown;
    }
    // Shown character by character.
    return plainText(source, length).toHtmlEscaped();
}

QStringList pieces(const QString &source, qsizetype length)
{
    for (const QString &attempt : {source, htmlAsXml(source)}) {
        if (PiecesWriter writer(length); readMarkup(attempt, writer)) {
            return writer.pieces();
        }
    }
    PiecesWriter writer(length);
    writer.addText(source);
    return writer.pieces();
}

} // namespace shown
