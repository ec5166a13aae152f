#pragma once

#include "platform/device/Clock.h"

/// Keeps the place where a recording should be by the clock, and says when its stream has drifted from it.
class CatchUpCheck
{
public:
    using Seconds = std::chrono::duration<double>;

    static constexpr std::chrono::seconds TIME_TO_CATCHUP_INTERVAL{15};
    static constexpr std::chrono::seconds MAX_DELAY{5};

    struct Drift
    {
        Seconds expected;
        Seconds actual;
        /// Where the check was last restarted.
        Seconds latest;

        /// The line for the log. `originName` is what the owner calls the place where its stream's time is 0.
        QString describe(const QString &streamName, QLatin1StringView originName, Seconds origin) const;
    };

    CatchUpCheck(Clock &clock, std::function<Seconds()> actualPosition,
                 std::function<void(const Drift &)> onDrift);

    void restart(Seconds position);
    void stop() { m_timer.stop(); }

private:
    void check();

    std::function<Seconds()> m_actualPosition;
    std::function<void(const Drift &)> m_onDrift;
    Seconds m_latestPlayingPosition{0};
    int m_checks = 0;
    Timer m_timer;
};
