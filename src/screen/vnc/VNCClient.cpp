#include "screen/vnc/VNCClient.h"

#include "screen/encoding/EncodingTight.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/rfb/BetterSocket.h"
#include "screen/rfb/RFBReader.h"
#include "screen/rfb/VNCConst.h"
#include "screen/vnc/UpdateOrder.h"
#include "screen/vnc/VNCScreen.h"

#include <QThread>

#include <algorithm>
#include <deque>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

/// A share that can never be read must not make the server build full images without pause.
constexpr std::chrono::seconds RECOVERY_PAUSE{5};
/// The number of the first update after a share's opening image.
constexpr qint32 FIRST_UPDATE_INDEX = 2;
/// What holding a message costs beyond its bytes, so that a flood of tiny ones is bounded too.
constexpr qsizetype HELD_MESSAGE_OVERHEAD = 64;
/// The work that the reader does in one turn of the event loop, in drawn pixels: about half a full-HD
/// frame, which takes a few milliseconds, so that the window stays live while a long message is read.
constexpr qint64 READING_SLICE = qint64{1} << 20;

QString describe(QSize size)
{
    return u"%1 x %2"_s.arg(size.width()).arg(size.height());
}

} // namespace

/// All that a start or a reset makes anew.
struct VNCClient::Intake
{
    Intake(Clock &clock, QSize frameSize, RFBReaderListener &listener, RFBPixelFormat &pixelFormat,
           std::function<void()> wake)
        : screen(clock, frameSize)
        , rfbReader(socket, listener, pixelFormat, frameSize, std::move(wake))
    {
    }

    VNCScreen screen;
    /// The size that the sender has given the frame, and that the screen takes when it is next drawn on, so
    /// that changing to and fro costs nothing.
    std::optional<QSize> pendingSize;
    BetterSocket socket;
    RFBReader rfbReader;
    UpdateOrder order;

    QList<QByteArray> incrementalBuffer;
    qsizetype heldBytes = 0;
    /// What has come while the reader was still at work on earlier messages, in order of arrival.
    std::deque<Relayed> waiting;
    /// The reader goes on in a later turn of the event loop. The call dies with the intake.
    bool reading = false;
    QObject readingContext;

    bool gotInitialImage = false;
    /// The decoder's streams are in step with the sender's.
    bool gotTightInflater = false;
    std::optional<qint32> initialTightInflaterIndex;
    std::optional<TightStatus> latestDeflaters;
    /// Nothing more can be read until the reset.
    bool failed = false;
};

VNCClient::VNCClient(Clock &clock)
    : m_clock(clock)
    , m_recoveryPause(clock, RECOVERY_PAUSE, Timer::Mode::Once, [this] { recoverIfDue(); })
{
}

VNCClient::~VNCClient() = default;

void VNCClient::connect(const Settings &settings)
{
    disconnect();
    RFBPixelFormat *pixelFormat = pixelFormatFor(settings);
    if (!pixelFormat || !VNCConst::isAcceptableFrame(settings.frameSize)) {
        emit logged(
            u"[LiveImage] Refused a screen of %1 at %2 bits per pixel"_s.arg(describe(settings.frameSize))
                .arg(settings.bitsPerPixel));
        return;
    }
    m_largestFrameArea = std::max(m_largestFrameArea, pixels::area(settings.frameSize));
    try {
        m_intake =
            std::make_unique<Intake>(m_clock, settings.frameSize, static_cast<RFBReaderListener &>(*this),
                                     *pixelFormat, [this] { goOnReadingLater(); });
    } catch (const std::bad_alloc &) {
        emit logged(u"[LiveImage] No memory for a screen of "_s + describe(settings.frameSize));
        return;
    }
    m_settings = settings;
    emit screenChanged();
    emit connected();
}

void VNCClient::disconnect()
{
    if (const std::unique_ptr<Intake> ended = std::move(m_intake)) {
        emit screenChanged();
    }
}

bool VNCClient::isReading() const
{
    return m_intake && m_intake->reading;
}

void VNCClient::finishReading()
{
    while (isReading()) {
        goOnReading();
        // What the reader waits for is done on another thread.
        QThread::yieldCurrentThread();
    }
}

VNCScreen *VNCClient::screen() const
{
    return m_intake ? &m_intake->screen : nullptr;
}

std::optional<qint32> VNCClient::initialTightInflaterIndex() const
{
    return m_intake ? m_intake->initialTightInflaterIndex : std::nullopt;
}

TightStatus VNCClient::tightStatus() const
{
    return m_intake ? m_intake->rfbReader.tightEncoding().status() : TightStatus();
}

void VNCClient::vncData(const QByteArray &data, bool incremental, qint32 updateIndex)
{
    if (!m_intake || m_intake->failed) {
        return;
    }
    if (m_intake->reading) {
        wait({data, incremental, updateIndex});
        return;
    }
    process({data, incremental, updateIndex});
}

void VNCClient::process(const Relayed &message)
{
    handle([&] {
        if (message.incremental) {
            processUpdate(message.data, message.updateIndex);
        } else {
            processFirstImage(message.data);
        }
    });
}

void VNCClient::handle(const std::function<void()> &work)
{
    m_processing = true;
    try {
        work();
    } catch (const RFBReaderError &error) {
        fail(error.reader() + u": "_s + error.cause());
    }
    m_processing = false;
    if (std::exchange(m_resetDue, false)) {
        startOver();
    }
}

void VNCClient::wait(const Relayed &message)
{
    m_intake->heldBytes += message.data.size() + HELD_MESSAGE_OVERHEAD;
    if (m_intake->heldBytes > VNCConst::MAX_BUFFERED_BYTES) {
        fail(u"wait: Too many messages are waiting"_s);
        return;
    }
    m_intake->waiting.push_back(message);
}

void VNCClient::readQueued()
{
    Intake &intake = *m_intake;
    const RFBReader::Pass pass = intake.rfbReader.readData(READING_SLICE);
    intake.reading = pass != RFBReader::Pass::Done;
    intake.screen.holdRefresh(intake.reading);
    // A waiting reader is woken when the work that it waits for is done.
    if (pass == RFBReader::Pass::SliceUsed) {
        goOnReadingLater();
    }
}

void VNCClient::goOnReadingLater()
{
    m_clock.callLater(&m_intake->readingContext, [this] {
        if (isReading()) {
            goOnReading();
        }
    });
}

void VNCClient::goOnReading()
{
    handle([this] { readQueued(); });
    // Each waiting message is taken as if it came now, so that it sees the state that the earlier ones left.
    while (m_intake && !m_intake->reading && !m_intake->failed && !m_intake->waiting.empty()) {
        const Relayed next = std::move(m_intake->waiting.front());
        m_intake->waiting.pop_front();
        m_intake->heldBytes -= next.data.size() + HELD_MESSAGE_OVERHEAD;
        process(next);
    }
}

void VNCClient::onTightStatus(const TightStatus &status)
{
    if (m_intake) {
        m_intake->latestDeflaters = status;
    }
}

RFBPixelFormat *VNCClient::pixelFormatFor(const Settings &settings)
{
    switch (settings.imageQuality == 8 ? 8 : settings.bitsPerPixel) {
    case 8:
        return &m_colourMapFormat;
    case 16:
        return &m_highColourFormat;
    case 24:
    case 32:
        return &m_trueColourFormat;
    default:
        return nullptr;
    }
}

void VNCClient::processFirstImage(const QByteArray &data)
{
    emit logged(u">>>>>>>>>> processFirstImage"_s);
    enqueueToRead(data);
    m_intake->gotInitialImage = true;
    readQueued();
}

void VNCClient::processUpdate(const QByteArray &data, qint32 updateIndex)
{
    if (m_settings.useTightEncoding) {
        if (m_intake->order.areWeMissedAnyUpdates(updateIndex)) {
            emit logged(u"[LiveImage] Updates are missing before number %1"_s.arg(updateIndex));
            // What came behind this update belongs to the share as it starts over.
            std::deque<Relayed> waiting = std::exchange(m_intake->waiting, {});
            startOver();
            // A screen that could not be made again has said so, and reads nothing until the next share.
            if (!m_intake) {
                return;
            }
            for (const Relayed &message : waiting) {
                wait(message);
            }
        }
        bringStreamsInStep(updateIndex);
    }
    if (!m_intake->gotInitialImage || (m_settings.useTightEncoding && !m_intake->gotTightInflater)) {
        hold(data);
        return;
    }
    flushPendingUpdates();
    enqueueToRead(data);
    readQueued();
}

void VNCClient::bringStreamsInStep(qint32 updateIndex)
{
    Intake &intake = *m_intake;
    if (intake.gotTightInflater) {
        return;
    }
    if (!intake.initialTightInflaterIndex) {
        if (intake.gotInitialImage && updateIndex == FIRST_UPDATE_INDEX) {
            // We have been here from the start and have seen all that the streams carried.
            intake.gotTightInflater = true;
            return;
        }
        emit logged(u">>>>>>>>>> requestLatestTightDeflater"_s);
        intake.initialTightInflaterIndex = static_cast<qint32>(qint64{updateIndex} - 1);
        emit tightStatusWanted(*intake.initialTightInflaterIndex);
    }
    installStreamState();
}

void VNCClient::installStreamState()
{
    Intake &intake = *m_intake;
    // The full image has streams of its own, so the state must not be installed before it has been read.
    if (intake.latestDeflaters && intake.gotInitialImage) {
        emit logged(u">>>>>>>>>> Got LatestTightDeflater"_s);
        intake.rfbReader.tightEncoding().setStatus(*intake.latestDeflaters);
        intake.latestDeflaters.reset();
        intake.gotTightInflater = true;
    }
}

void VNCClient::hold(const QByteArray &data)
{
    // Held as it came, so that it costs its own bytes and is unwrapped only as it is read.
    m_intake->heldBytes += data.size() + HELD_MESSAGE_OVERHEAD;
    if (m_intake->heldBytes > VNCConst::MAX_BUFFERED_BYTES) {
        throw RFBReaderError("hold", "Too many updates are waiting");
    }
    m_intake->incrementalBuffer.append(data);
}

void VNCClient::flushPendingUpdates()
{
    const QList<QByteArray> pending = std::exchange(m_intake->incrementalBuffer, {});
    m_intake->heldBytes = 0;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        emit logged(
            u">>>>>>>>>> processPendingUpdate Add [%1] with Size [%2]"_s.arg(i).arg(pending[i].size()));
        enqueueToRead(pending[i]);
    }
}

void VNCClient::enqueueToRead(const QByteArray &data)
{
    if (!m_intake->socket.addWrappedMessage(data)) {
        throw RFBReaderError("addMessages", "The queue is full");
    }
}

QSize VNCClient::drawnSize() const
{
    return m_intake->pendingSize.value_or(m_intake->screen.size());
}

void VNCClient::fail(const QString &reason)
{
    emit logged(u"[LiveImage] Lost the picture in "_s + reason);
    m_intake->failed = true;
    m_intake->reading = false;
    if (!m_recoveryPause.isActive()) {
        recoverIfDue();
    }
}

void VNCClient::recoverIfDue()
{
    if (m_intake && m_intake->failed) {
        m_recoveryPause.start();
        startOver();
    }
}

void VNCClient::resetViewer()
{
    // Asked for from within a message's handling, it must not pull the intake away under it.
    if (m_processing) {
        m_resetDue = true;
        return;
    }
    startOver();
}

void VNCClient::startOver()
{
    connect(m_settings);
    // Also after a gap: a full image comes only when asked for, so the new screen would otherwise stay white
    // for the rest of the share.
    emit fullImageWanted();
}

VNCScreen &VNCClient::drawingScreen()
{
    VNCScreen &screen = m_intake->screen;
    if (const std::optional<QSize> size = std::exchange(m_intake->pendingSize, std::nullopt)) {
        // Making the frame costs what drawing it does, so that changing its size to and fro costs no more.
        m_intake->rfbReader.budget().spend(pixels::area(*size));
        if (*size == screen.size()) {
            // It has had another size in between, and lost its picture with it.
            screen.blank();
        } else {
            screen.resize(*size);
        }
    }
    return screen;
}

void VNCClient::onUpdateRectangle(const QRect &rectangle, const QImage &pixels)
{
    drawingScreen().updateRectangle(rectangle, pixels);
}

void VNCClient::onUpdateRectangleBitmapData(QPoint point, const QImage &image)
{
    drawingScreen().updateRectangleBitmapData(point, image);
}

void VNCClient::onUpdateFillRectangle(const QRect &rectangle, QRgb colour)
{
    drawingScreen().fillRectangle(rectangle, colour);
}

void VNCClient::onCopyRectangle(const QRect &rectangle, QPoint source)
{
    drawingScreen().copyRectangle(rectangle, source);
}

qint64 VNCClient::onPrepareFramebufferEnd(qint64 pixels)
{
    return drawingScreen().prepareSomeRowsToShow(pixels);
}

void VNCClient::onUpdateFramebufferEnd()
{
    drawingScreen().unlockImage();
}

void VNCClient::onChangeCursorPos(QPoint point)
{
    drawingScreen().moveCursorTo(point);
    emit vncRemoteCursor(point);
}

void VNCClient::onChangeCursorShape(const QImage &image, QPoint hotSpot)
{
    screen()->changeCursorShape(image, hotSpot);
}

void VNCClient::onChangeDesktopSize(QSize size)
{
    if (!VNCConst::isAcceptableFrame(size)) {
        emit logged(u"[LiveImage] Refused a screen of "_s + describe(size));
        return;
    }
    if (size == drawnSize()) {
        return;
    }
    // Only this screen takes the size: a reset comes back at the share's own, which the room state gives.
    m_intake->pendingSize = size;
    // What follows in the message may be read at that size before anything is drawn at it.
    m_largestFrameArea = std::max(m_largestFrameArea, pixels::area(size));
}
