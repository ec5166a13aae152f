#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>

class Timer;

/// The time of one client. Every timer and deferred call runs on it, so that a test can replace it.
class Clock : public QObject
{
    Q_OBJECT

public:
    Clock();

    /// The time since the clock was made. It never runs backwards.
    virtual std::chrono::milliseconds elapsed() const;
    /// The local date and time.
    virtual QDateTime now() const;

    /// Runs the call once the current handler has returned, in the order of asking, unless the context
    /// has died by then.
    void callLater(QObject *context, std::function<void()> call);

protected:
    std::optional<std::chrono::milliseconds> nextDue() const;
    void runDueTimers();
    void runDeferredCalls();

private:
    friend class Timer;
    using Schedule = std::multimap<std::chrono::milliseconds, Timer *>;

    struct DeferredCall
    {
        QPointer<QObject> context;
        std::function<void()> call;
    };

    void setAlarm();
    void askForDeferredCalls();

    QElapsedTimer m_sinceStart;
    QTimer m_alarm;
    Schedule m_schedule;
    std::deque<DeferredCall> m_deferredCalls;
    bool m_isPassAsked = false;
};

/// Calls its handler after an interval of a Clock. The handler may restart, stop or destroy the timer.
class Timer
{
public:
    enum class Mode { Once, Repeating };

    Timer(Clock &clock, std::chrono::milliseconds interval, Mode mode, std::function<void()> handler);
    /// A one-shot timer that is given its interval at each start.
    Timer(Clock &clock, std::function<void()> handler);
    ~Timer();
    Q_DISABLE_COPY_MOVE(Timer)

    /// Starts the interval afresh, also when the timer is running.
    void start();
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isActive() const { return m_entry.has_value(); }

private:
    friend class Clock;

    void schedule(std::chrono::milliseconds due);
    void fire();

    Clock &m_clock;
    std::chrono::milliseconds m_interval;
    Mode m_mode;
    std::function<void()> m_handler;
    std::optional<Clock::Schedule::iterator> m_entry;
};
