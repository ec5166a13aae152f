#pragma once

#include "screen/rfb/DrawingBudget.h"
#include "screen/rfb/RFBReaderError.h"
#include "screen/rfb/ReaderStep.h"

#include <map>
#include <memory>
#include <optional>

class BetterSocket;
class Encoding;
class EncodingTight;
class RFBPixelFormat;
class RFBReaderListener;

/// Parses server-to-client messages of the remote framebuffer protocol from a queue. There is no handshake:
/// the media server has made it, and the frame's size and pixel format come with the room state.
class RFBReader
{
public:
    /// Rectangles are clipped to `frame`, which follows the sender's changes of size.
    RFBReader(BetterSocket &input, RFBReaderListener &listener, RFBPixelFormat &pixelFormat, QSize frame);
    ~RFBReader();

    /// Reads all that is queued. A message may end between two steps, and the next pass then goes on there.
    /// Throws `RFBReaderError`. Unless the failure leaves the stream in step, nothing can be trusted after
    /// that, so every later pass throws the same error.
    void readData();

    /// The decoder whose compression streams a late joiner has to bring in step.
    EncodingTight &tightEncoding();
    /// For the listener's own work. It may throw, within the pass.
    DrawingBudget &budget() { return m_budget; }

private:
    Q_DISABLE_COPY_MOVE(RFBReader)

    void runStep();
    ReaderStep resume();

    ReaderStep readMessage(ByteReader &input);
    ReaderStep readFramebufferUpdate(ByteReader &input);
    ReaderStep readRectangleUpdate(ByteReader &input);
    ReaderStep readColormap(ByteReader &input);
    ReaderStep readCutText(ByteReader &input);

    BetterSocket &m_input;
    RFBReaderListener &m_listener;
    RFBPixelFormat &m_pixelFormat;
    DrawingBudget m_budget;
    std::map<qint32, std::unique_ptr<Encoding>> m_encodings;
    ReaderStep m_step;
    /// Set while a framebuffer update is being read.
    std::optional<int> m_rectanglesLeft;
    std::optional<RFBReaderError> m_failure;
};
