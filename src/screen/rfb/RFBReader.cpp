#include "screen/rfb/RFBReader.h"

#include "platform/ByteReader.h"
#include "screen/encoding/BasicEncodings.h"
#include "screen/encoding/CursorEncodings.h"
#include "screen/encoding/EncodingHextile.h"
#include "screen/encoding/EncodingTight.h"
#include "screen/pixelformats/RFBPixelFormat.h"
#include "screen/rfb/BetterSocket.h"
#include "screen/rfb/RFBReaderListener.h"
#include "screen/rfb/VNCConst.h"

#include <QScopeGuard>

RFBReader::RFBReader(BetterSocket &input, RFBReaderListener &listener, RFBPixelFormat &pixelFormat,
                     QSize frame, std::function<void()> wake)
    : m_input(input)
    , m_listener(listener)
    , m_pixelFormat(pixelFormat)
    , m_budget(frame)
{
    const Encoding::Context context{listener, pixelFormat, m_budget, std::move(wake)};
    m_encodings[VNCConst::ENCODING_RAW] = std::make_unique<EncodingRaw>(context);
    m_encodings[VNCConst::ENCODING_COPYRECT] = std::make_unique<EncodingCopyRect>(context);
    m_encodings[VNCConst::ENCODING_RRE] = std::make_unique<EncodingRRE>(context);
    m_encodings[VNCConst::ENCODING_HEXTILE] = std::make_unique<EncodingHextile>(context);
    m_encodings[VNCConst::ENCODING_TIGHT] = std::make_unique<EncodingTight>(context);
    m_encodings[VNCConst::ENCODING_CURSOR] = std::make_unique<EncodingCursor>(context);
    m_encodings[VNCConst::ENCODING_XCURSOR] = std::make_unique<EncodingXCursor>(context);
    m_encodings[VNCConst::ENCODING_DESKTOPSIZE] = std::make_unique<EncodingDesktopSize>(context);
    m_encodings[VNCConst::ENCODING_CURSOR_POS] = std::make_unique<EncodingCursorPos>(context);
    m_step = resume();
}

RFBReader::~RFBReader() = default;

RFBReader::Pass RFBReader::readData(qint64 slice)
{
    const qint64 sliceEnd = slice > std::numeric_limits<qint64>::max() - m_budget.spent()
                                ? std::numeric_limits<qint64>::max()
                                : m_budget.spent() + slice;
    // Measured: a step with its call to the listener takes some 150 ns, so that this many make a slice of a
    // few milliseconds however little each of them draws.
    constexpr qint64 STEPS_PER_SLICE = 16 * 1024;
    const qint64 stepsEnd = slice == std::numeric_limits<qint64>::max() ? slice : STEPS_PER_SLICE;
    qint64 steps = 0;
    try {
        // A wrapped message is unwrapped only as far as its steps are read, so that one whose budget is spent
        // early costs no more to unwrap.
        while (!m_failure && (m_step.bytesNeeded == 0 || m_input.unwrap(m_step.bytesNeeded) > 0)) {
            if (m_budget.spent() >= sliceEnd || ++steps > stepsEnd) {
                return Pass::SliceUsed;
            }
            if (m_step.isReady && !m_step.isReady()) {
                return Pass::Waiting;
            }
            runStepInStep();
        }
    } catch (const std::exception &cause) {
        m_failure.emplace(m_step.name, cause.what());
    }
    if (m_failure) {
        throw RFBReaderError(*m_failure);
    }
    return Pass::Done;
}

EncodingTight &RFBReader::tightEncoding()
{
    return static_cast<EncodingTight &>(*m_encodings.at(VNCConst::ENCODING_TIGHT));
}

void RFBReader::runStepInStep()
{
    try {
        runStep();
    } catch (const InStepFailure &failure) {
        // The client drops such failures, so what follows them must not wait for the next message.
        m_step = failure.next.read ? failure.next : resume();
    }
}

void RFBReader::runStep()
{
    if (m_step.bytesNeeded > m_input.bytesAvailable()) {
        throw std::runtime_error("The message ends inside the step");
    }
    if (m_step.charge != ReaderStep::Charge::None) {
        m_budget.earn(m_step.bytesNeeded);
        m_budget.spendStep();
    }
    if (m_step.charge == ReaderStep::Charge::Whole) {
        m_budget.spendReading(m_step.bytesNeeded);
    }
    const qint64 bytesNeeded = m_step.bytesNeeded;
    ByteReader input(m_input.head().first(bytesNeeded));
    // What a failed step has read stays read.
    const auto consume = qScopeGuard([&] { m_input.consume(bytesNeeded - input.remaining()); });
    ReaderStep next = m_step.read(input);
    m_step = next.read ? std::move(next) : resume();
}

/// The step that follows a finished chain: the update's next rectangle, its end, or the next message.
ReaderStep RFBReader::resume()
{
    if (!m_rectanglesLeft) {
        m_budget.startMessage();
        return {"readMessage", 1, [this](ByteReader &input) { return readMessage(input); }};
    }
    if (*m_rectanglesLeft > 0) {
        --*m_rectanglesLeft;
        return {"readRectangleUpdate", 12, [this](ByteReader &input) { return readRectangleUpdate(input); }};
    }
    m_rectanglesLeft.reset();
    return readFramebufferUpdateEnd();
}

/// What showing the update needs made first, a band a step, so that a large frame that the update has mostly
/// left white keeps the window live; then the update's end. The message has paid for making its frame.
ReaderStep RFBReader::readFramebufferUpdateEnd()
{
    return ReaderStep::charged(
        ReaderStep::Charge::None, "readFramebufferUpdateEnd", 0, [this](ByteReader &) -> ReaderStep {
            if (const qint64 made = m_listener.onPrepareFramebufferEnd(MessageBudget::BAND_PIXELS);
                made > 0) {
                m_budget.work(made);
                return readFramebufferUpdateEnd();
            }
            m_listener.onUpdateFramebufferEnd();
            return {};
        });
}

ReaderStep RFBReader::readMessage(ByteReader &input)
{
    const auto type = static_cast<qint8>(input.u8());
    switch (type) {
    case VNCConst::SERVER_FRAMEBUFFER_UPDATE:
        return {"readFramebufferUpdate", 3,
                [this](ByteReader &input) { return readFramebufferUpdate(input); }};
    case VNCConst::SERVER_SET_COLORMAP:
        return {"readColormap", 5, [this](ByteReader &input) { return readColormap(input); }};
    case VNCConst::SERVER_BELL:
        m_listener.onServerBell();
        return {};
    case VNCConst::SERVER_CUT_TEXT:
        return {"readCutText", 7, [this](ByteReader &input) { return readCutText(input); }};
    default:
        throw std::runtime_error("Unknown server message type: " + std::to_string(type));
    }
}

ReaderStep RFBReader::readFramebufferUpdate(ByteReader &input)
{
    input.skip(1);
    m_listener.onUpdateFramebufferBegin();
    m_rectanglesLeft = input.u16();
    return {};
}

ReaderStep RFBReader::readRectangleUpdate(ByteReader &input)
{
    const QRect rectangle = Encoding::readRectangle(input);
    const qint32 number = input.i32();
    const auto encoding = m_encodings.find(number);
    if (encoding == m_encodings.end()) {
        throw std::runtime_error("Unknown encoding type: " + QString::number(number, 16).toStdString());
    }
    return encoding->second->getReader(rectangle);
}

ReaderStep RFBReader::readColormap(ByteReader &input)
{
    input.skip(1);
    const int first = input.u16();
    const int count = input.u16();
    return ReaderStep::last("readColormapData", qint64{6} * count, [this, first, count](ByteReader &data) {
        QList<QRgb> colours(count);
        for (QRgb &colour : colours) {
            const int red = data.u16() >> 8;
            const int green = data.u16() >> 8;
            const int blue = data.u16() >> 8;
            colour = qRgb(red, green, blue);
        }
        try {
            m_pixelFormat.updatePalette(first, colours);
        } catch (const std::runtime_error &failure) {
            throw InStepFailure(failure.what());
        }
    });
}

ReaderStep RFBReader::readCutText(ByteReader &input)
{
    input.skip(3);
    const qint64 length = input.u32();
    // Nothing on this side takes the text in: a longer one would only cost its string.
    constexpr qint64 MAX_CUT_TEXT = 1 << 20;
    if (length > MAX_CUT_TEXT) {
        return ReaderStep::readPast("readCutTextData", length);
    }
    return ReaderStep::last("readCutTextData", length, [this, length](ByteReader &data) {
        m_listener.onServerCutText(QString::fromUtf8(data.bytes(length)));
    });
}
