#pragma once

#include "platform/device/Clock.h"

/// A clock that stands still until a test advances it. Deferred calls run with the event loop, too.
class ManualClock : public Clock
{
public:
    std::chrono::milliseconds elapsed() const override;
    /// Starts at the midnight that begins 1 June 2026.
    QDateTime now() const override;

    /// Runs the deferred calls and, each at its own time, the timers that fall due.
    void advance(std::chrono::milliseconds span);
    bool hasTimers() const { return nextDue().has_value(); }
    /// Lets the clock run in real time from now on, for tests that play sound. It can still be advanced.
    void run();

private:
    std::chrono::milliseconds m_advanced{0};
    std::optional<std::chrono::milliseconds> m_runningSince;
};
