#pragma once

#include "platform/device/HttpClient.h"
#include "platform/device/PictureDecoder.h"
#include "stage/whiteboard/WhiteBoardViewerComponent.h"
#include "ui/components/ImageCanvasComponent.h"

#include <QImage>

class User;

/// The stage tool that shows the presenter's current slide, under the presenters' annotations.
///
/// Slides are pictures on the converter servers. Each server gets three attempts before the next is tried.
class SlideShowComponent : public ImageCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(bool showWB MEMBER m_showWB NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QImage slide MEMBER m_slide NOTIFY slideChanged)
    Q_PROPERTY(WhiteBoardViewerComponent *whiteBoardViewer READ whiteBoardViewer CONSTANT)

public:
    explicit SlideShowComponent(AppContext &oslObj);

    /// Opens the file that the room state names, afresh, or closes the open one.
    void loadPPT();
    /// Shows the slide that the room state names.
    void goToLocation();
    /// This client shows no video beside the slides.
    void showPPTVideo(const User & /*user*/, bool /*shown*/) {}

    bool isLoading() const { return m_request != nullptr || m_decoding != nullptr; }
    WhiteBoardViewerComponent *whiteBoardViewer() { return &m_whiteBoardViewer; }

signals:
    void changed();
    void slideChanged();

private:
    struct File
    {
        QString name;
        double version = 0;
        double roomID = 0;

        bool hasAnnotations() const;
        /// The path, on any converter server, of the slide with that number.
        QString pathOf(double slideNumber) const;
    };

    bool hasFile() const { return !m_file.name.isEmpty(); }
    bool hasServer() const { return m_pptServers && m_tryingConverterNo < m_pptServers->size(); }
    void showCurrentSlide();
    void requestSlide();
    void onSlideFetched(const std::optional<QByteArray> &body);
    void onSlideLoaded(const Picture &slide);
    void onSlideFailed();
    void setSlide(const QImage &slide);
    void startAnnotations(QSize slideSize);
    void fitAnnotations();

    File m_file;
    /// In the order in which they are tried. The first file's list serves every later file.
    std::optional<QStringList> m_pptServers;
    qsizetype m_tryingConverterNo = 0;
    /// Failures on this server since the last slide that loaded, whichever slides they were for.
    int m_loadImageCounter = 0;
    /// The digest of the last reply that was no picture that the client shows.
    std::optional<std::size_t> m_undecodable;
    /// The number, from 1, of the slide last requested of the open file.
    std::optional<double> m_newSlideFromSO;
    /// There is only ever one, so a slow slide cannot replace a later one.
    std::unique_ptr<HttpRequest> m_request;
    std::unique_ptr<PictureJob> m_decoding;
    /// It stays until the next one has loaded or failed.
    QImage m_slide;

    bool m_showWB = false;
    /// In board units, fixed by the first slide of the file that loads.
    QSizeF m_boardSize;
    WhiteBoardViewerComponent m_whiteBoardViewer;
};
