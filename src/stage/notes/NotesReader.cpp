/*
 * Inflates, decodes and converts packed notes on the worker, and hands each page to its handler.
 * pageOf is static and works on its own copy of the packed bytes, so the worker shares no member
 * with the reader; the tickets are handled on the caller's side, and isReading goes by them.
 */
#include "stage/notes/NotesReader.h"

#include "platform/Inflate.h"
#include "stage/notes/NotesPage.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MAX_NOTES_BYTES = qsizetype{16} * 1024 * 1024;

std::optional<QString> unpackedText(const QByteArray &packed)
{
    const std::optional<QByteArray> bytes = compression::inflate(packed, MAX_NOTES_BYTES);
    if (!bytes) {
        return std::nullopt;
    }
    // A byte order mark at the start picks the encoding; bytes without one are taken as UTF-8.
    QStringDecoder decoder(QStringConverter::encodingForData(*bytes).value_or(QStringConverter::Utf8));
    return decoder(*bytes);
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
                                            // Goes before the handler, which may start the next
                                            // read: NotesComponent's asks isReading first, and
                                            // would stop there if this ticket still counted.
                                            m_unanswered.pop_front();
                                            handler(page);
                                        }));
}

NotesReader::Page NotesReader::pageOf(const QByteArray &packed)
{
    const std::optional<QString> markup = unpackedText(packed);
    if (!markup) {
        return WebPage::staticHtml(u"-"_s);
    }
    const std::variant<QString, notesPage::Failure> page = notesPage::fromCompactMarkup(*markup);
    if (const QString *html = std::get_if<QString>(&page)) {
        return WebPage::staticHtml(*html);
    }
    return std::get<notesPage::Failure>(page) == notesPage::Failure::Unreadable
               ? Page(WebPage::staticHtml(u"-"_s))
               : std::nullopt;
}
