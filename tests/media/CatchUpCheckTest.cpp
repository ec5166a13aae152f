/*
 * Runs a CatchUpCheck on a hand-driven clock against a fixed playing position and counts how often
 * it reports a drift.
 */
#include "media/CatchUpCheck.h"

#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Seconds = CatchUpCheck::Seconds;

TEST(CatchUpCheck, SpeaksOnlyOfADriftOfMoreThanFiveSecondsEitherWay)
{
    // The check is restarted at 100 s, so its first tick expects 115 s.
    const struct
    {
        // Against the expected 115, 110 and 120 are exactly 5 off and go unreported, while 109.5
        // and 120.5 are 5.5 off.
        double actual;
        bool isDrift;
    } cases[] = {{110, false}, {109.5, true}, {120, false}, {120.5, true}};
    for (const auto &[actual, isDrift] : cases) {
        ManualClock clock;
        int drifts = 0;
        CatchUpCheck check(
            clock, [&] { return Seconds(actual); }, [&](const CatchUpCheck::Drift &) { ++drifts; });
        check.restart(100s);
        clock.advance(15s);
        EXPECT_EQ(drifts, isDrift ? 1 : 0) << actual;
    }
}
