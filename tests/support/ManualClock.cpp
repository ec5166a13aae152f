/*
 * Time is what a test has advanced plus, once the clock runs, the real time since then. Advancing
 * goes from one due timer to the next, so each sees its own time.
 */
#include "support/ManualClock.h"

#include <algorithm>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

milliseconds ManualClock::elapsed() const
{
    return m_advanced + (m_runningSince ? Clock::elapsed() - *m_runningSince : 0ms);
}

QDateTime ManualClock::now() const
{
    return QDate(2026, 6, 1).startOfDay().addMSecs(elapsed().count());
}

void ManualClock::advance(milliseconds span)
{
    const milliseconds target = elapsed() + span;
    runDeferredCalls();
    // Asked afresh each round, since a timer or deferred call may set another within the span.
    for (auto due = nextDue(); due && *due <= target; due = nextDue()) {
        m_advanced += std::max(*due - elapsed(), 0ms);
        runDueTimers();
        runDeferredCalls();
    }
    m_advanced += std::max(target - elapsed(), 0ms);
    // Sets the alarm for the new time.
    runDueTimers();
}

void ManualClock::run()
{
    if (!m_runningSince) {
        m_runningSince = Clock::elapsed();
        runDueTimers();
    }
}
