/*
 * Groups arrivals by millisecond, so many packets at one instant share an entry and the queue
 * stays short.
 */
#include "platform/playback/ByteRate.h"

using namespace std::chrono_literals;

void ByteRate::add(std::chrono::milliseconds now, qsizetype bytes)
{
    while (!m_arrivals.empty() && now - m_arrivals.front().time > 1s) {
        m_arrivals.pop_front();
    }
    if (m_arrivals.empty() || m_arrivals.back().time != now) {
        m_arrivals.push_back({now, 0});
    }
    m_arrivals.back().bytes += bytes;
}

qsizetype ByteRate::perSecond(std::chrono::milliseconds now) const
{
    qsizetype sum = 0;
    // Old entries leave the queue when bytes are added, so after a pause they are still here and
    // must be skipped.
    for (const Arrival &arrival : m_arrivals) {
        sum += now - arrival.time <= 1s ? arrival.bytes : 0;
    }
    return sum;
}
