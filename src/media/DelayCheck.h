#pragma once

#include <chrono>

/// Decides, check by check, when a live stream has fallen so far behind that it must be played anew.
/// One bad check is forgiven: the delay may be a burst that the next silence makes up for.
class DelayCheck
{
public:
    using Seconds = std::chrono::duration<double>;

    /// A stream whose own time is past this is restarted more readily.
    static constexpr std::chrono::seconds AGE_THRESHOLD{1320};

    struct Reading
    {
        Seconds liveDelay;
        Seconds bufferLength;
        Seconds limit;
        /// The stream's own time, which a restart does not set back; 0 keeps the age rule out of it.
        Seconds age;
    };

    enum class Verdict { Fine, TooMuchDelay, GrowingTooFast };

    Verdict judge(const Reading &reading);

private:
    bool m_secondTimeDelay = false;
    bool m_secondTimeDelay2 = false;
};
