#pragma once

#include "platform/device/Clock.h"
#include "screen/encoding/TightStatus.h"
#include "screen/pixelformats/ColourMapFormats.h"
#include "screen/pixelformats/TrueColourFormats.h"
#include "screen/rfb/RFBReaderListener.h"

#include <QObject>

#include <memory>

class VNCScreen;

/// The attendee's end of one shared screen. It takes the messages that the media server relays, holds updates
/// back until it has a full image (and, for Tight, the state of the sender's compression streams), and draws
/// them in order. When it falls out of step it starts over as a late joiner does. Nothing goes back to the
/// presenter.
class VNCClient : public QObject, private RFBReaderListener
{
    Q_OBJECT

public:
    struct Settings
    {
        QSize frameSize;
        int bitsPerPixel = 32;
        bool useTightEncoding = false;
        /// 8 chooses the colour map whatever `bitsPerPixel` says.
        int imageQuality = 16;
    };

    explicit VNCClient(Clock &clock);
    ~VNCClient() override;

    /// Starts afresh with a white screen. A size or depth that cannot be shown is logged and leaves it
    /// disconnected.
    void connect(const Settings &settings);
    void disconnect();
    /// Starts the same share afresh, and wants a full image. Asked for while a message is handled, for
    /// instance from one of the signals below, it happens right after that message.
    void resetViewer();
    bool isConnected() const { return m_intake != nullptr; }
    /// Messages are still being read, in later turns of the event loop.
    bool isReading() const;
    /// Reads them now, for a caller that has no window to keep live.
    void finishReading();

    /// Null while not connected.
    VNCScreen *screen() const;
    /// The update whose stream state has been asked for.
    std::optional<qint32> initialTightInflaterIndex() const;
    /// The state of the compression streams after the last update drawn.
    TightStatus tightStatus() const;

    /// The most pixels that the frame has had, or that a message has given it, since the client was made, for
    /// a judgement of what its messages may cost.
    qint64 largestFrameArea() const { return m_largestFrameArea; }

    /// Takes one relayed message, plain or wrapped in zlib. Dropped while not connected.
    void vncData(const QByteArray &data, bool incremental, qint32 updateIndex);
    /// Takes the answer to `tightStatusWanted`, which comes into force with the next update.
    void onTightStatus(const TightStatus &status);

signals:
    /// At every start and every reset.
    void connected();
    /// `screen()` is another one, or none.
    void screenChanged();
    /// The picture was lost and the client has reset itself.
    void fullImageWanted();
    void tightStatusWanted(qint32 updateIndex);
    void vncRemoteCursor(QPoint position);
    void logged(const QString &line);

private:
    struct Intake;
    /// One tunnelled message as it came.
    struct Relayed
    {
        QByteArray data;
        bool incremental = false;
        qint32 updateIndex = 0;
    };

    RFBPixelFormat *pixelFormatFor(const Settings &settings);
    void process(const Relayed &message);
    /// Does `work` on the intake, turning a reader's failure into the loss of the picture.
    void handle(const std::function<void()> &work);
    /// Keeps a message that came while the reader was at work, for when it is done.
    void wait(const Relayed &message);
    /// Reads what is queued, one slice of work in this turn and the rest in later ones.
    void readQueued();
    void goOnReadingLater();
    void goOnReading();
    /// `data` as relayed, plain or wrapped.
    void processFirstImage(const QByteArray &data);
    void processUpdate(const QByteArray &data, qint32 updateIndex);
    void bringStreamsInStep(qint32 updateIndex);
    void installStreamState();
    void hold(const QByteArray &data);
    void flushPendingUpdates();
    /// A wrapped message is unwrapped as it is read.
    void enqueueToRead(const QByteArray &data);
    /// The size that the sender last gave the frame, whether drawn on yet or not.
    QSize drawnSize() const;
    void fail(const QString &reason);
    void startOver();
    void recoverIfDue();
    /// The screen, at the size that the sender has given it last.
    VNCScreen &drawingScreen();

    void onServerBell() override {}
    void onServerCutText(const QString & /*text*/) override {}
    void onUpdateRectangle(const QRect &rectangle, const QImage &pixels) override;
    void onUpdateRectangleBitmapData(QPoint point, const QImage &image) override;
    void onUpdateFillRectangle(const QRect &rectangle, QRgb colour) override;
    void onCopyRectangle(const QRect &rectangle, QPoint source) override;
    void onUpdateFramebufferBegin() override {}
    qint64 onPrepareFramebufferEnd(qint64 pixels) override;
    void onUpdateFramebufferEnd() override;
    void onChangeCursorPos(QPoint point) override;
    void onChangeCursorShape(const QImage &image, QPoint hotSpot) override;
    void onChangeDesktopSize(QSize size) override;

    Clock &m_clock;
    Settings m_settings;
    /// The formats outlive resets, and the sender's colour map with them.
    RFBPixelFormat8bpp m_colourMapFormat;
    RFBPixelFormat16bppLittleEndian m_highColourFormat;
    RFBPixelFormat32bppLittleEndian m_trueColourFormat;
    std::unique_ptr<Intake> m_intake;
    /// Runs after each recovery from a failure; the next one waits for it.
    Timer m_recoveryPause;
    /// A message is being handled, and a reset asked for meanwhile is due after it.
    bool m_processing = false;
    bool m_resetDue = false;
    qint64 m_largestFrameArea = 0;
};
