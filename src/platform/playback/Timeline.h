#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

/// Places a server's timestamps on a timeline that only moves on.
///
/// Servers count from 0, from the file's start or from the publisher's, so only differences mean anything. A
/// difference that cannot be true is closed up, and a single wild timestamp leaves no trace.
class Timeline
{
public:
    /// Silence in a recording, or a shared screen that stands still, can be long. More than this is damage.
    static constexpr std::chrono::minutes MAX_RECORDED_GAP{30};
    /// How far sound and picture can run ahead of each other in the order of sending.
    static constexpr std::chrono::seconds MAX_SKEW{3};

    static std::chrono::milliseconds distance(quint32 from, quint32 to);

    /// The next timestamp lands on `position`. `requested` is the time in the file that the server was asked
    /// for.
    void restart(std::chrono::milliseconds position, std::chrono::milliseconds requested = {});
    /// The position of a timestamp that may lie up to `maxGap` after the one before.
    std::chrono::milliseconds place(quint32 timestamp, std::chrono::milliseconds maxGap = MAX_RECORDED_GAP);

    /// The latest position. It moves back when the timestamp that set it proves wild.
    std::chrono::milliseconds end() const { return m_end; }
    /// The server's time at a position, as the latest timestamp has it; none before the first.
    std::optional<std::chrono::milliseconds> timestampAt(std::chrono::milliseconds position) const;
    bool isAnchored() const { return m_last.has_value(); }

private:
    struct Mark
    {
        quint32 timestamp = 0;
        std::chrono::milliseconds position{0};
        std::chrono::milliseconds end{0};
    };

    std::chrono::milliseconds moveTo(quint32 timestamp, std::chrono::milliseconds position);

    std::chrono::milliseconds m_end{0};
    /// Zero once the timestamps have begun to move.
    std::chrono::milliseconds m_requested{0};
    std::optional<Mark> m_last;
    std::optional<Mark> m_beforeJump;
};
