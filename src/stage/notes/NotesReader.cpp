#include "stage/notes/NotesReader.h"

#include "platform/Inflate.h"
#include "stage/notes/RteHtmlParser.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MAX_NOTES_BYTES = qsizetype{16} * 1024 * 1024;

/// The notes in the text-field form.
std::optional<QString> decodeNotes(const QByteArray &packed)
{
    const std::optional<QByteArray> bytes = compression::inflate(packed, MAX_NOTES_BYTES);
    if (!bytes) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringConverter::encodingForData(*bytes).value_or(QStringConverter::Utf8));
    RteHtmlParser compactParser(/*fullNames=*/false);
    if (!compactParser.ParseToRTE(decoder(*bytes))) {
        return std::nullopt;
    }
    return compactParser.StringFormat();
}

} // namespace

NotesReader::NotesReader()
    : m_worker(u"Notes"_s)
{
}

NotesReader::~NotesReader() = default;

void NotesReader::read(const QByteArray &packed, Handler handler)
{
    m_unanswered.push_back(m_worker.run([packed] { return pageOf(packed); },
                                        [this, handler = std::move(handler)](const Page &page) {
                                            m_unanswered.pop_front();
                                            handler(page);
                                        }));
}

NotesReader::Page NotesReader::pageOf(const QByteArray &packed)
{
    const std::optional<QString> notes = decodeNotes(packed);
    if (!notes) {
        return u"-"_s;
    }
    RteHtmlParser parser;
    if (!parser.ParseToHTML(*notes)) {
        return std::nullopt;
    }
    return parser.StringFormat();
}
