#pragma once

#include "platform/device/Clock.h"

/// The wait before the curtain rises. Presenters see it counted down; an attendee only waits.
class CurtainCountDown
{
public:
    explicit CurtainCountDown(Clock &clock)
        : m_timer(clock, (TOP_NUMBER + 1) * INTERVAL, Timer::Mode::Once, [this] { m_callback(); })
    {
    }

    /// A start during the count-down begins it again.
    void start(std::function<void()> callback)
    {
        m_callback = std::move(callback);
        m_timer.start();
    }

    void stop() { m_timer.stop(); }

private:
    static constexpr int TOP_NUMBER = 4;
    static constexpr std::chrono::seconds INTERVAL{1};

    std::function<void()> m_callback;
    Timer m_timer;
};
