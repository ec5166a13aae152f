#pragma once

#include "platform/device/Clock.h"
#include "platform/playback/MediaStream.h"

class AppContext;

/// Lets a recording start on a short buffer, and grows that second by second to the room's longest.
class BufferRamp
{
public:
    static constexpr std::chrono::seconds TIME_TO_BUFFER_UPDATE{1};
    static constexpr std::chrono::seconds TIME_TO_FULL_BUFFER{180};

    /// A step at which `mayGrow` says no is not made up for.
    BufferRamp(
        const AppContext &oslObj, MediaStream &stream, std::function<bool()> mayGrow = [] { return true; });

    void restart();
    void stop() { m_timer.stop(); }

private:
    void step();

    const AppContext &m_oslObj;
    MediaStream &m_stream;
    std::function<bool()> m_mayGrow;
    int m_steps = 0;
    Timer m_timer;
};
