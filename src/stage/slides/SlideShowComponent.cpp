/*
 * Fetches the current slide's picture from a converter server, has it decoded and shows it, with
 * an annotation board scaled over it where the file's version has one. Room state drives it:
 * loadPPT() starts a file from scratch, goToLocation() follows the slide number, and both end in
 * showCurrentSlide(), which requests a slide only when the number is new. The reply passes through
 * onSlideFetched() to onSlideLoaded() or onSlideFailed(), and a failure schedules another request
 * until the servers run out.
 */
#include "stage/slides/SlideShowComponent.h"

#include "common/AppContext.h"
#include "stage/slides/ConverterServers.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

constexpr int ATTEMPTS_PER_CONVERTER = 3;
constexpr double BOARD_UNITS_PER_SLIDE_PIXEL = 0.75;
constexpr double FIRST_FULL_SIZE_VERSION = 3;
constexpr double FIRST_ANNOTATED_VERSION = 4;

} // namespace

bool SlideShowComponent::File::hasAnnotations() const
{
    return version >= FIRST_ANNOTATED_VERSION;
}

// Slide 7 is `Slide7.PNG` from version 4, `image7.jpg` from version 3 and `thumb7.jpg` below that.
// The outer arg() fills all three places in one pass, so a percent sign in the file name is not
// taken for a place marker.
QString SlideShowComponent::File::pathOf(double slideNumber) const
{
    const QString picture = hasAnnotations()                     ? u"Slide%1.PNG"_s
                            : version >= FIRST_FULL_SIZE_VERSION ? u"image%1.jpg"_s
                                                                 : u"thumb%1.jpg"_s;
    return u"/pptShow/KT3/ready/%1/%2/%3"_s.arg(Value(roomID).toText(), network::pathText(name),
                                                picture.arg(Value(slideNumber).toText()));
}

SlideShowComponent::SlideShowComponent(AppContext &oslObj)
    : ImageCanvasComponent(oslObj, u"Stage/slides/SlideShowSkin.qml"_s)
    , m_whiteBoardViewer(oslObj, WhiteBoardViewerComponent::Kind::Annotations)
{
    connect(&m_whiteBoardViewer, &WhiteBoardViewerComponent::viewSizeChanged, this,
            &SlideShowComponent::fitAnnotations);
}

void SlideShowComponent::loadPPT()
{
    const Value fileInfo = oslObj().roomState("ss_fileInfo");
    const QString name = fileInfo["fileName"].toText();
    const double sourceRoomID = fileInfo["sourceRoomID"].toNumber();
    // Reloading the same name keeps the old picture up until the next slide has loaded or failed.
    if (name != m_file.name) {
        setSlide({});
    }
    m_file = {name, fileInfo["version"].numberOr(0),
              sourceRoomID > 0 ? sourceRoomID : oslObj().room().roomID};

    // With this false, the first slide to load sizes the board anew.
    m_showWB = false;
    m_whiteBoardViewer.resetWB();
    m_request.reset();
    m_decoding.reset();
    // Without this, a new file opened at the same slide number would request nothing.
    m_newSlideFromSO.reset();
    m_tryingConverterNo = 0;
    m_loadImageCounter = 0;
    if (hasFile() && !m_pptServers) {
        m_pptServers =
            slides::shuffled(slides::converterServers(fileInfo, oslObj().settings().converterServers()),
                             *QRandomGenerator::global());
    }
    showCurrentSlide();
    emit changed();
}

// Once every server has failed, this reloads the file and so begins again at the first server.
void SlideShowComponent::goToLocation()
{
    if (hasFile() && hasServer()) {
        showCurrentSlide();
    } else {
        loadPPT();
    }
}

void SlideShowComponent::showCurrentSlide()
{
    // The room state counts slides from 0. A missing number becomes 0 here, which the check below
    // rejects.
    const double number = oslObj().roomState("ss_curLocation")["slide"].numberOr(-1) + 1;
    if (hasFile() && hasServer() && number >= 1 && number != m_newSlideFromSO) {
        m_newSlideFromSO = number;
        requestSlide();
    }
}

// Needs a current server and a slide number, which both callers check first.
void SlideShowComponent::requestSlide()
{
    const QString address = AppContext::protocol() + "//"_L1 + m_pptServers->at(m_tryingConverterNo)
                            + m_file.pathOf(*m_newSlideFromSO);
    m_decoding.reset();
    m_request = oslObj().http().get(network::webAddress(address).value_or(QUrl()),
                                    [this](const std::optional<QByteArray> &body) { onSlideFetched(body); });
    emit changed();
}

void SlideShowComponent::onSlideFetched(const std::optional<QByteArray> &body)
{
    m_request.reset();
    // A picture that could not be decoded would fail the same way again, at the same cost.
    const std::optional<std::size_t> digest = body ? std::optional(qHash(*body)) : std::nullopt;
    // A failed fetch and a repeat of the last undecodable reply both count as failed attempts.
    if (!digest || digest == m_undecodable) {
        onSlideFailed();
        emit changed();
        return;
    }
    // The stage never outgrows the screen, whichever way the screen is turned.
    const QSize screen = oslObj().device().screen().mainScreenBounds().size();
    const int side = std::max(screen.width(), screen.height());
    m_decoding = oslObj().device().pictures().decode({*body, {side, side}, PictureRequest::Fit::Inside},
                                                     [this, digest](const Picture &slide) {
                                                         // Cleared before the outcome is handled, since a
                                                         // retry is skipped while isLoading() holds.
                                                         m_decoding.reset();
                                                         if (slide.image.isNull()) {
                                                             m_undecodable = digest;
                                                             onSlideFailed();
                                                         } else {
                                                             onSlideLoaded(slide);
                                                         }
                                                         emit changed();
                                                     });
}

void SlideShowComponent::onSlideLoaded(const Picture &slide)
{
    // The server number stays, so later slides go straight to the server that worked.
    m_loadImageCounter = 0;
    setSlide(slide.image);
    // The boards measure the slide as it was drawn, whatever size it is shown at.
    if (m_file.hasAnnotations() && !m_showWB) {
        startAnnotations(slide.naturalSize);
    }
}

void SlideShowComponent::onSlideFailed()
{
    // The earlier slide would pass for the one that the presenter is talking about.
    setSlide({});
    // With two servers, the third failure in a row moves on to the second server and the sixth
    // leaves none, which ends the retries.
    if (++m_loadImageCounter == ATTEMPTS_PER_CONVERTER) {
        m_loadImageCounter = 0;
        ++m_tryingConverterNo;
    }
    if (!hasServer()) {
        oslObj().addLog(u"Could not load ppt. Length of pptServers = %1"_s.arg(m_pptServers->size()));
        return;
    }
    // By the time this runs, another file or slide may have been chosen, so the state is checked
    // again and the latest number is requested.
    oslObj().clock().callLater(this, [this] {
        if (m_newSlideFromSO && hasServer() && !isLoading()) {
            requestSlide();
        }
    });
}

void SlideShowComponent::setSlide(const QImage &slide)
{
    m_slide = slide;
    emit slideChanged();
}

// The flag and the board size must be set before fitAnnotations(), which does nothing without the
// one and divides by the other. A slide of 960 x 720 pixels gives a board of 720 x 540 units.
void SlideShowComponent::startAnnotations(QSize slideSize)
{
    m_showWB = true;
    m_boardSize = QSizeF(slideSize) * BOARD_UNITS_PER_SLIDE_PIXEL;
    m_whiteBoardViewer.setBoardBaseSize(m_boardSize);
    fitAnnotations();
    m_whiteBoardViewer.initSharedObject();
}

void SlideShowComponent::fitAnnotations()
{
    if (m_showWB) {
        const QSizeF view = m_whiteBoardViewer.viewSize();
        // The smaller ratio keeps the whole board in view: 720 x 540 units in a view of 1440 x 810
        // give min(2, 1.5) = 1.5.
        m_whiteBoardViewer.resizeBoard(
            std::min(view.width() / m_boardSize.width(), view.height() / m_boardSize.height()));
    }
}
