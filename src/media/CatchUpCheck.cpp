/*
 * Works out where playback should be from the last restart position plus one interval for each
 * timer tick, and compares that with what the owner's callback reports. It corrects nothing
 * itself: a Drift goes to the owner, who seeks and restarts the check.
 */
#include "media/CatchUpCheck.h"

#include "platform/amf/Value.h"

using namespace Qt::StringLiterals;

QString CatchUpCheck::Drift::describe(const QString &streamName, QLatin1StringView originName,
                                      Seconds origin) const
{
    const auto text = [](Seconds time) { return Value(time.count()).toText(); };
    return u"Catch-up for stream : [%1], exp : [%2], act : [%3], %4 : [%5], latestPlayingPosition : [%6]"_s
        .arg(streamName, text(expected), text(actual), originName, text(origin), text(latest));
}

CatchUpCheck::CatchUpCheck(Clock &clock, std::function<Seconds()> actualPosition,
                           std::function<void(const Drift &)> onDrift)
    : m_actualPosition(std::move(actualPosition))
    , m_onDrift(std::move(onDrift))
    , m_timer(clock, TIME_TO_CATCHUP_INTERVAL, Timer::Mode::Repeating, [this] { check(); })
{
}

void CatchUpCheck::restart(Seconds position)
{
    m_latestPlayingPosition = position;
    m_checks = 0;
    m_timer.start();
}

void CatchUpCheck::check()
{
    // The count goes up before it is used: the third check after a restart at 40 s expects 40 + 3
    // * 15 = 85 s. An actual 80 s is exactly 5 s off and still passes.
    const Seconds expected = m_latestPlayingPosition + ++m_checks * TIME_TO_CATCHUP_INTERVAL;
    const Seconds actual = m_actualPosition();
    if (std::chrono::abs(expected - actual) > MAX_DELAY) {
        m_onDrift({expected, actual, m_latestPlayingPosition});
    }
}
