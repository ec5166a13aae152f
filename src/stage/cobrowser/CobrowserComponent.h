#pragma once

#include "platform/device/WebPage.h"
#include "platform/playback/FileStream.h"
#include "ui/components/ImageCanvasComponent.h"

/// The stage tool that shows the web page, or plays the movie file, that the presenter is browsing.
class CobrowserComponent : public ImageCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(WebPage *page READ page CONSTANT)
    Q_PROPERTY(MediaStream *movie READ movie NOTIFY changed)
    Q_PROPERTY(QString message MEMBER m_message NOTIFY changed)

public:
    explicit CobrowserComponent(AppContext &oslObj);

    /// Loads the address in the room state, also when it is the one shown.
    void loadPage();
    /// Hides the page. The stage tells only the slideshow that the room ends, so here the page leaves with
    /// the room view.
    void roomEndingCleanup() override;

    WebPage *page() { return &m_page; }
    /// Null unless the address names a movie file.
    MediaStream *movie() const { return m_movie.get(); }

signals:
    void changed();

private:
    void showAddress(const QString &address);
    void playMovie(const QUrl &address);
    void setMessage(const QString &message);

    WebPage m_page;
    std::unique_ptr<FileStream> m_movie;
    /// Stands in place of a page or a movie; empty while one shows.
    QString m_message;
};
