#pragma once

#include "screen/rfb/MessageBudget.h"
#include "screen/rfb/RFBReaderError.h"
#include "screen/rfb/ReaderStep.h"

#include <limits>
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
    /// `wake` is called on this thread when a pass that ended `Waiting` may go on.
    RFBReader(BetterSocket &input, RFBReaderListener &listener, RFBPixelFormat &pixelFormat, QSize frame,
              std::function<void()> wake);
    ~RFBReader();

    enum class Pass {
        /// All that is queued has been read, as far as it goes.
        Done,
        /// The pass has done its slice of work, and more can be read at once.
        SliceUsed,
        /// A step waits for work on another thread, and `wake` is called when it is done.
        Waiting,
    };

    /// Reads what is queued, until the queue waits for more or `slice` pixels' worth of work have been done
    /// in this pass. A message may end between two steps, and the next pass then goes on there.
    ///
    /// A failure after which the stream is still in step is dropped, and the rest of the message is read at
    /// once. Any other failure throws `RFBReaderError`: nothing can be trusted after that, so every later
    /// pass throws the same error.
    Pass readData(qint64 slice = std::numeric_limits<qint64>::max());

    /// The decoder whose compression streams a late joiner has to bring in step.
    EncodingTight &tightEncoding();
    /// For the listener's own work. It may throw, within the pass.
    MessageBudget &budget() { return m_budget; }

private:
    Q_DISABLE_COPY_MOVE(RFBReader)

    void runStepInStep();
    void runStep();
    ReaderStep resume();
    ReaderStep readFramebufferUpdateEnd();

    ReaderStep readMessage(ByteReader &input);
    ReaderStep readFramebufferUpdate(ByteReader &input);
    ReaderStep readRectangleUpdate(ByteReader &input);
    ReaderStep readColormap(ByteReader &input);
    ReaderStep readCutText(ByteReader &input);

    BetterSocket &m_input;
    RFBReaderListener &m_listener;
    RFBPixelFormat &m_pixelFormat;
    MessageBudget m_budget;
    std::map<qint32, std::unique_ptr<Encoding>> m_encodings;
    ReaderStep m_step;
    /// Set while a framebuffer update is being read.
    std::optional<int> m_rectanglesLeft;
    std::optional<RFBReaderError> m_failure;
};
