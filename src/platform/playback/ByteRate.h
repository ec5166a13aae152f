#pragma once

#include <QtGlobal>

#include <chrono>
#include <deque>

/// Counts the bytes that arrived in the last second.
class ByteRate
{
public:
    void add(std::chrono::milliseconds now, qsizetype bytes);
    qsizetype perSecond(std::chrono::milliseconds now) const;

private:
    struct Arrival
    {
        std::chrono::milliseconds time;
        qsizetype bytes;
    };

    /// At most one for each millisecond.
    std::deque<Arrival> m_arrivals;
};
