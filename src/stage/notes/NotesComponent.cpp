#include "stage/notes/NotesComponent.h"

#include "common/AppContext.h"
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

NotesComponent::NotesComponent(AppContext &oslObj)
    : ImageCanvasComponent(oslObj, u"Stage/notes/NotesSkin.qml"_s)
{
}

void NotesComponent::update(const Value &record)
{
    if (!std::exchange(m_dueRecord, record)) {
        oslObj().clock().callLater(this, [this] { show(*std::exchange(m_dueRecord, std::nullopt)); });
    }
}

void NotesComponent::show(const Value &record)
{
    const std::optional<QString> notes = decodeNotes(record["cHTML"].toBytes());
    RteHtmlParser parser;
    if (!notes) {
        m_notesText.showStaticHtml(u"-"_s);
    } else if (parser.ParseToHTML(*notes)) {
        m_notesText.showStaticHtml(parser.StringFormat());
    }
}
