/*
 * Checks timers and deferred calls. Timers that need exact times run on a clock moved by hand,
 * where one advance fires everything due on the way, while the others use the real clock and wait.
 */
#include "support/ManualClock.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(Clock, FiresEachTimerAtItsOwnTime)
{
    ManualClock clock;
    std::vector<qint64> times;
    const auto note = [&] { times.push_back(clock.elapsed().count()); };
    Timer beat(clock, 400ms, Timer::Mode::Repeating, note);
    Timer once(clock, note);
    Timer stopped(clock, note);
    beat.start();
    once.start(500ms);
    stopped.start(100ms);
    stopped.stop();

    // A single step, yet each handler sees the time at which it was due. The end of the step is
    // included, so the third beat fires at 1200.
    clock.advance(1200ms);

    EXPECT_THAT(times, ElementsAre(400, 500, 800, 1200));
    EXPECT_FALSE(once.isActive());
}

TEST(Clock, LetsAHandlerDestroyItsOwnTimer)
{
    ManualClock clock;
    int calls = 0;
    std::unique_ptr<Timer> timer = std::make_unique<Timer>(clock, 10ms, Timer::Mode::Repeating, [&] {
        // This destroys the timer while its handler is still running. The handler must stay alive
        // until it returns, as it goes on to use its captures.
        timer.reset();
        ++calls;
    });
    timer->start();

    clock.advance(100ms);

    EXPECT_EQ(calls, 1);
}

TEST(Clock, RunsDeferredCallsInOrderUnlessTheirContextDied)
{
    Clock clock;
    std::vector<int> order;
    auto dying = std::make_unique<QObject>();
    clock.callLater(&clock, [&] {
        order.push_back(1);
        clock.callLater(&clock, [&] { order.push_back(4); });
    });
    clock.callLater(dying.get(), [&] { order.push_back(2); });
    clock.callLater(&clock, [&] { order.push_back(3); });
    dying.reset();
    EXPECT_TRUE(order.empty());

    // Four calls were made but one context is gone. The call added by the first handler queues up
    // behind 3.
    ASSERT_TRUE(waitUntil([&] { return order.size() == 3; }));
    EXPECT_THAT(order, ElementsAre(1, 3, 4));
}

TEST(Clock, KeepsTickingAfterAHandlerThrows)
{
    Clock clock;
    int calls = 0;
    Timer timer(clock, 1ms, Timer::Mode::Repeating, [&] {
        ++calls;
        throw std::runtime_error("broken");
    });
    timer.start();

    EXPECT_TRUE(waitUntil([&] { return calls >= 3; }));
}
