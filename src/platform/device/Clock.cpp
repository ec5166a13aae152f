#include "platform/device/Clock.h"

#include <QScopeGuard>

#include <algorithm>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

Clock::Clock()
{
    m_sinceStart.start();
    m_alarm.setSingleShot(true);
    m_alarm.setTimerType(Qt::PreciseTimer);
    connect(&m_alarm, &QTimer::timeout, this, &Clock::runDueTimers);
}

milliseconds Clock::elapsed() const
{
    return milliseconds(m_sinceStart.elapsed());
}

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

void Clock::callLater(QObject *context, std::function<void()> call)
{
    m_deferredCalls.push_back({context, std::move(call)});
    askForDeferredCalls();
}

/// One pass of them at a time: the calls made during a pass wait for a later turn of the event loop, after
/// the timers and the window's frames that are due. A pass asked for each call would let every pass still
/// waiting run the calls made meanwhile, so that a few chains of calls that each ask for the next would
/// hold the loop for as long as they last.
void Clock::askForDeferredCalls()
{
    if (!std::exchange(m_isPassAsked, true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_isPassAsked = false;
                runDeferredCalls();
            },
            Qt::QueuedConnection);
    }
}

std::optional<milliseconds> Clock::nextDue() const
{
    return m_schedule.empty() ? std::nullopt : std::optional(m_schedule.begin()->first);
}

void Clock::runDueTimers()
{
    // A handler that throws must not silence the other timers.
    const auto rearm = qScopeGuard([this] { setAlarm(); });
    const milliseconds time = elapsed();
    // The count keeps a timer that restarts itself at once from starving the event loop.
    for (auto count = m_schedule.size(); count > 0 && nextDue().value_or(milliseconds::max()) <= time;
         --count) {
        m_schedule.begin()->second->fire();
    }
}

void Clock::runDeferredCalls()
{
    // A call that throws must not strand those behind it.
    const auto askAgain = qScopeGuard([this] {
        if (!m_deferredCalls.empty()) {
            askForDeferredCalls();
        }
    });
    for (auto count = m_deferredCalls.size(); count > 0 && !m_deferredCalls.empty(); --count) {
        const DeferredCall deferred = std::move(m_deferredCalls.front());
        m_deferredCalls.pop_front();
        if (deferred.context) {
            deferred.call();
        }
    }
}

void Clock::setAlarm()
{
    // QTimer counts in an int; a longer wait takes several alarms.
    constexpr milliseconds LONGEST_ALARM = 24h;

    if (const auto due = nextDue()) {
        m_alarm.start(std::clamp(*due - elapsed(), 0ms, LONGEST_ALARM));
    } else {
        m_alarm.stop();
    }
}

Timer::Timer(Clock &clock, milliseconds interval, Mode mode, std::function<void()> handler)
    : m_clock(clock)
    , m_interval(interval)
    , m_mode(mode)
    , m_handler(std::move(handler))
{
}

Timer::Timer(Clock &clock, std::function<void()> handler)
    : Timer(clock, 0ms, Mode::Once, std::move(handler))
{
}

Timer::~Timer()
{
    stop();
}

void Timer::start()
{
    schedule(m_clock.elapsed() + std::max(m_interval, 0ms));
}

void Timer::start(milliseconds interval)
{
    m_interval = interval;
    start();
}

void Timer::stop()
{
    if (m_entry) {
        m_clock.m_schedule.erase(*m_entry);
        m_entry.reset();
    }
}

void Timer::schedule(milliseconds due)
{
    stop();
    m_entry = m_clock.m_schedule.emplace(due, this);
    if (*m_entry == m_clock.m_schedule.begin()) {
        m_clock.setAlarm();
    }
}

void Timer::fire()
{
    const milliseconds due = (*m_entry)->first;
    stop();
    if (m_mode == Mode::Repeating) {
        // Keeps the beat, but does not make up for beats that a stall has swallowed.
        schedule(std::max(due + m_interval, m_clock.elapsed() + 1ms));
    }
    // The copy outlives a handler that destroys its own timer.
    const auto handler = m_handler;
    handler();
}
