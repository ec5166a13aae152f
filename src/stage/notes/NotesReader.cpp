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
{
    m_thread.setMaxThreadCount(1);
    m_thread.setObjectName(u"Notes"_s);
}

NotesReader::~NotesReader()
{
    m_thread.clear();
    m_thread.waitForDone();
}

void NotesReader::read(const QByteArray &packed, Handler handler)
{
    ++m_unanswered;
    m_thread.start([this, packed, handler = std::move(handler)] {
        QMetaObject::invokeMethod(
            &m_receiver,
            [this, page = pageOf(packed), handler] {
                --m_unanswered;
                handler(page);
            },
            Qt::QueuedConnection);
    });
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
