#pragma once

// What a case costs the window: the time until it is done, and the longest that the window's thread is held
// meanwhile, as a case beside its twin reports them.

#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using Milliseconds = std::chrono::duration<double, std::milli>;

/// The longest time between two turns of the event loop while it lives.
class HoldWatch
{
public:
    HoldWatch()
    {
        m_heartbeat.setInterval(0);
        QObject::connect(&m_heartbeat, &QTimer::timeout, [this] {
            const auto now = std::chrono::steady_clock::now();
            m_longest = std::max<Milliseconds>(m_longest, now - m_lastTurn);
            m_lastTurn = now;
        });
        m_heartbeat.start();
    }

    Milliseconds longest() const
    {
        return std::max<Milliseconds>(m_longest, std::chrono::steady_clock::now() - m_lastTurn);
    }

private:
    QTimer m_heartbeat;
    std::chrono::steady_clock::time_point m_lastTurn = std::chrono::steady_clock::now();
    Milliseconds m_longest{};
};

/// One side of a case, over the iterations: their time in all, and the longest hold of any.
struct WindowTiming
{
    Milliseconds total{};
    Milliseconds longestHold{};

    void add(const WindowTiming &turn)
    {
        total += turn.total;
        longestHold = std::max(longestHold, turn.longestHold);
    }
};

/// `NAME_ms` and `NAME_hold_ms` of both sides, and the ratios of the second side to the first.
inline void reportAgainstTwin(benchmark::State &state, const std::string &twinName, const WindowTiming &twin,
                              const std::string &name, const WindowTiming &timing)
{
    state.counters[twinName + "_ms"] = {twin.total.count(), benchmark::Counter::kAvgIterations};
    state.counters[name + "_ms"] = {timing.total.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = timing.total / twin.total;
    state.counters[twinName + "_hold_ms"] = twin.longestHold.count();
    state.counters[name + "_hold_ms"] = timing.longestHold.count();
    state.counters["hold_ratio"] = timing.longestHold / twin.longestHold;
}
