/*
 * Raises a stream's buffer time in equal steps from the initial to the maximum size set in the
 * room properties. restart sets the first size and starts a repeating timer, whose steps add the
 * growth until the count is reached.
 */
#include "media/BufferRamp.h"

#include "common/AppContext.h"

namespace {

// A whole number, as dividing two durations drops any remainder.
constexpr auto BUFFER_UPDATE_COUNT = BufferRamp::TIME_TO_FULL_BUFFER / BufferRamp::TIME_TO_BUFFER_UPDATE;

} // namespace

BufferRamp::BufferRamp(const AppContext &oslObj, MediaStream &stream, std::function<bool()> mayGrow)
    : m_oslObj(oslObj)
    , m_stream(stream)
    , m_mayGrow(std::move(mayGrow))
    , m_timer(oslObj.clock(), TIME_TO_BUFFER_UPDATE, Timer::Mode::Repeating, [this] { step(); })
{
}

void BufferRamp::restart()
{
    m_stream.setBufferTime(MediaStream::Seconds(m_oslObj.roomProperties().recastStreamInitialBuffer));
    m_steps = 0;
    m_timer.start();
}

void BufferRamp::step()
{
    // Steps are counted even when growth is refused. From 2 to 12 seconds in 10 steps, each adds
    // 1; if three are refused, the buffer ends at 9.
    if (++m_steps == BUFFER_UPDATE_COUNT) {
        m_timer.stop();
    }
    if (m_mayGrow()) {
        const RoomProperties &room = m_oslObj.roomProperties();
        const MediaStream::Seconds growth(room.recastStreamMaxBuffer - room.recastStreamInitialBuffer);
        m_stream.setBufferTime(m_stream.bufferTime() + growth / BUFFER_UPDATE_COUNT);
    }
}
