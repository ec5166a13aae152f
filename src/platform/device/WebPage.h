#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// What a `WebPageView` shows: an address or a document. The page costs nothing until a view of it is
/// visible, and what it was given meanwhile is loaded then.
class WebPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page is filled in C++.")
    Q_PROPERTY(bool empty READ isEmpty NOTIFY contentChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY contentChanged)
    Q_PROPERTY(QString html READ html NOTIFY contentChanged)

public:
    /// Other people's HTML made ready to be shown, at a cost in proportion to its length.
    class StaticHtml
    {
    private:
        friend class WebPage;
        explicit StaticHtml(QString fillingScript)
            : m_fillingScript(std::move(fillingScript))
        {
        }

        QString m_fillingScript;
    };

    using QObject::QObject;

    /// Loads the address, also when it is the one shown. No scheme means http, and any scheme but http
    /// and https empties the page.
    void load(const QString &address);
    /// Makes other people's HTML ready to be shown by a page: it runs no script, fetches nothing and leads
    /// nowhere. Any thread may call this, so that a long document keeps no window waiting.
    static StaticHtml staticHtml(const QString &html);
    void showStaticHtml(const StaticHtml &html);
    void showStaticHtml(const QString &html) { showStaticHtml(staticHtml(html)); }
    /// Shows a document of the client's own, as if it had come from `origin`. Its scripts answer with
    /// `ostrelin.post(text)`, which raises `messageReceived`.
    void showScriptedHtml(const QString &html, const QUrl &origin);
    void clear();

    /// Runs the script in the page that is loaded now. Without one it is dropped.
    void runScript(const QString &script) { emit scriptRequested(script); }

    bool isEmpty() const { return m_url.isEmpty() && m_html.isEmpty(); }
    QUrl url() const { return m_url; }
    QString html() const { return m_html; }

    /// For the view: whether the engine may go on to this address.
    Q_INVOKABLE bool mayNavigateTo(const QUrl &address) const;
    /// For the view: the script that completes the document once it has loaded; empty for one that is whole.
    Q_INVOKABLE QString fillingScript() const { return m_fillingScript; }
    /// For the view: the script whose result `deliverMessages` takes; empty for a page that posts none.
    Q_INVOKABLE QString messageQuery() const;
    Q_INVOKABLE void deliverMessages(const QStringList &messages);

signals:
    void contentChanged();
    void scriptRequested(const QString &script);
    void messageReceived(const QString &message);
    /// The engine has shown the content, or has given up.
    void loadFinished(bool succeeded);

private:
    void setContent(const QUrl &url, const QString &html, const QString &fillingScript = {});

    QUrl m_url;
    QString m_html;
    QString m_fillingScript;
};
