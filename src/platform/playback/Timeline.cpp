/*
 * Turns wrapping server timestamps into positions by adding each believable step to the position
 * before. The last mark is the anchor for the next step, and the mark from before a jump is kept
 * for one more call, in case the jump proves wild.
 */
#include "platform/playback/Timeline.h"

#include <utility>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

void Timeline::restart(milliseconds position, milliseconds requested)
{
    *this = {};
    m_end = position;
    m_requested = requested;
}

milliseconds Timeline::place(quint32 timestamp, milliseconds maxGap)
{
    if (!m_last) {
        return moveTo(timestamp, m_end);
    }
    const Mark last = *m_last;
    const milliseconds step = distance(last.timestamp, timestamp);
    const std::optional<Mark> beforeJump = std::exchange(m_beforeJump, std::nullopt);

    // Some servers stamp the first key frame with 0 and all that follows with the time in the file.
    const milliseconds requested = step == 0ms ? 0ms : std::exchange(m_requested, 0ms);
    // When 60 s was asked for, stamps of 0 and then 60000 land together, not a minute apart.
    if (last.timestamp == 0 && requested > 0ms && step >= requested) {
        return moveTo(timestamp, m_end);
    }

    if (std::chrono::abs(step) <= MAX_SKEW) {
        return moveTo(timestamp, last.position + step);
    }
    // After 10000 and a wild 9000000, a stamp of 10040 lands 40 ms after the first.
    if (beforeJump && std::chrono::abs(distance(beforeJump->timestamp, timestamp)) <= MAX_SKEW) {
        m_end = beforeJump->end;
        return moveTo(timestamp, beforeJump->position + distance(beforeJump->timestamp, timestamp));
    }
    m_beforeJump = last;
    return moveTo(timestamp, step > 0ms && step <= maxGap ? last.position + step : m_end);
}

std::optional<milliseconds> Timeline::timestampAt(milliseconds position) const
{
    if (!m_last) {
        return std::nullopt;
    }
    return milliseconds(m_last->timestamp) + position - m_last->position;
}

milliseconds Timeline::moveTo(quint32 timestamp, milliseconds position)
{
    m_end = std::max(m_end, position);
    m_last = Mark{timestamp, position, m_end};
    return position;
}

// Going from 4294967290 to 10 gives 16 ms, and stepping back gives a negative distance.
milliseconds Timeline::distance(quint32 from, quint32 to)
{
    // Timestamps wrap after 49 days, and a server may have run that long.
    return milliseconds(static_cast<qint32>(to - from));
}
