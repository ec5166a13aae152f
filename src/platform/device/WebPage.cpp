#include "platform/device/WebPage.h"

#include "platform/device/NetworkAccess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

/// The sandbox stops scripts, forms, refreshes and new windows; the policy, which the frame inherits,
/// stops every fetch.
constexpr auto STATIC_PAGE_FRAME = R"(<!DOCTYPE html>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<iframe sandbox style="position:fixed; top:0; left:0; width:100%; height:100%; border:0"></iframe>)"_L1;

/// The engine takes a document as an address, of 2 MiB at most. A script has no such limit.
constexpr auto STATIC_PAGE_FILLER = "document.querySelector('iframe')?.setAttribute('srcdoc', %1[0])"_L1;

constexpr auto STATIC_PAGE_HEAD = R"(<!DOCTYPE html>
<meta http-equiv="x-dns-prefetch-control" content="off">
<base target="_blank">
<style>
body { margin: 16px; font-family: Inter, sans-serif; line-height: 1.4; overflow-wrap: anywhere }
a, area { pointer-events: none }
</style>)"_L1;

/// The title is the one thing that every device's engine reports, so it rings for the waiting messages.
constexpr auto MESSAGE_BRIDGE = R"(<!DOCTYPE html>
<script>
window.ostrelin = {
    waiting: [],
    count: 0,
    post(text) { this.waiting.push(String(text)); document.title = "message " + ++this.count; }
};
</script>)"_L1;

/// The document under the head, each tag of a link or a frame renamed to one that does nothing. The policy
/// does not cover the connections that a link element opens in advance, and a nested frame could hold one in
/// escaped form.
QString withConnectingTagsInert(const QString &html)
{
    // Compared as a caseless regular expression compares them, which takes the Kelvin sign for a "k"; only
    // these three ASCII letters begin them.
    const auto isConnectingTag = [](QStringView afterOpening) {
        const char16_t first = afterOpening.isEmpty() ? 0 : afterOpening.front().unicode() | 0x20;
        return (first == u'l' || first == u'f' || first == u'i')
               && (afterOpening.startsWith("link"_L1, Qt::CaseInsensitive)
                   || afterOpening.startsWith("frame"_L1, Qt::CaseInsensitive)
                   || afterOpening.startsWith("iframe"_L1, Qt::CaseInsensitive));
    };
    QString document = STATIC_PAGE_HEAD;
    document.reserve(document.size() + html.size());
    // One look at each character, since a search for each "<" in turn costs more than that where the tags lie
    // close together, as in a page of many short runs.
    const QChar *copied = html.begin();
    for (const QChar *at = html.begin(); at != html.end(); ++at) {
        if (*at == u'<' && isConnectingTag(QStringView(at + 1, html.end()))) {
            document += QStringView(copied, at + 1);
            document += u"inert-";
            copied = at + 1;
        }
    }
    document += QStringView(copied, html.end());
    return document;
}

} // namespace

void WebPage::load(const QString &address)
{
    setContent(network::webAddress(address).value_or(QUrl()), {});
}

WebPage::StaticHtml WebPage::staticHtml(const QString &html)
{
    const QByteArray json =
        QJsonDocument(QJsonArray{withConnectingTagsInert(html)}).toJson(QJsonDocument::Compact);
    return StaticHtml(STATIC_PAGE_FILLER.arg(QString::fromUtf8(json)));
}

void WebPage::showStaticHtml(const StaticHtml &html)
{
    setContent({}, STATIC_PAGE_FRAME, html.m_fillingScript);
}

void WebPage::showScriptedHtml(const QString &html, const QUrl &origin)
{
    setContent(origin, MESSAGE_BRIDGE + html);
}

void WebPage::clear()
{
    setContent({}, {});
}

bool WebPage::mayNavigateTo(const QUrl &address) const
{
    const bool isOwnDocument = !m_html.isEmpty() && address.scheme() == "data"_L1;
    return isOwnDocument || network::isWebAddress(address) || address.isEmpty()
           || address == QUrl(u"about:blank"_s);
}

QString WebPage::messageQuery() const
{
    return m_html.startsWith(MESSAGE_BRIDGE) ? u"window.ostrelin ? ostrelin.waiting.splice(0) : []"_s
                                             : QString();
}

void WebPage::deliverMessages(const QStringList &messages)
{
    const QPointer alive(this);
    for (const QString &message : messages) {
        if (alive) {
            emit messageReceived(message);
        }
    }
}

void WebPage::setContent(const QUrl &url, const QString &html, const QString &fillingScript)
{
    m_url = url;
    m_html = html;
    m_fillingScript = fillingScript;
    emit contentChanged();
}
