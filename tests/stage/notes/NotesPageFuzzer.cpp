// Reads bytes as the notes are read once unpacked, and holds the one walk from the stored markup to the page
// to what the converter makes of the same markup by way of the text-field form.

#include "TwoConversions.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

namespace {

/// The text-field form is read again only under the bound of attributes that Qt's reader needs, which counts
/// every "=" before a quotation mark, in text too. The walk reads no text-field form and has no such bound.
bool isRefusedOnlyForItsTextFieldForm(const QString &markup)
{
    RteHtmlParser compact(/*fullNames=*/false);
    return compact.ParseToRTE(markup) && MarkupNode::isRefusedUnread(compact.StringFormat());
}

std::string described(const std::variant<QString, notesPage::Failure> &page)
{
    if (const QString *html = std::get_if<QString>(&page)) {
        return html->toStdString();
    }
    return std::get<notesPage::Failure>(page) == notesPage::Failure::Unreadable ? "(unreadable)"
                                                                                : "(unconvertible)";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString markup = decoder(bytes);
    const std::variant<QString, notesPage::Failure> walked = notesPage::fromCompactMarkup(markup);
    const std::variant<QString, notesPage::Failure> converted = pageByTwoConversions(markup);
    if (walked != converted && !isRefusedOnlyForItsTextFieldForm(markup)) {
        std::fprintf(stderr, "walked:    %s\nconverted: %s\n", described(walked).c_str(),
                     described(converted).c_str());
        std::abort();
    }
    return 0;
}
