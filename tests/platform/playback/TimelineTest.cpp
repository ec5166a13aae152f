/*
 * Feeds each row's timestamps to a Timeline of its own and compares the position of each, and the
 * end after the last, with the row. Positions count from the first timestamp, not from zero.
 */
#include "platform/playback/Timeline.h"

#include <gtest/gtest.h>

using std::chrono::milliseconds;

TEST(Timeline, KeepsTrueDistancesAndClosesUpFalseOnes)
{
    struct Case
    {
        const char *what;
        std::vector<quint32> timestamps;
        std::vector<int> positions;
        int end;
        // In milliseconds, the position that restart() is told was asked for.
        int requested = 0;
    };
    // Unsigned wrap: 0xfffffff0 lies 16 before zero, so 4 comes 20 after it. With 45'000
    // requested, 45'040 lands at 0.
    const std::vector<Case> cases{
        {"any origin", {90'000, 90'020, 90'010, 90'040}, {0, 20, 10, 40}, 40},
        {"wrap", {0xfffffff0, 4, 24}, {0, 20, 40}, 40},
        {"silence", {0, 20, 60'000, 60'020}, {0, 20, 60'000, 60'020}, 60'020},
        {"sparse", {0, 10'000, 20'000}, {0, 10'000, 20'000}, 20'000},
        {"publisher restarts", {50'000, 50'020, 0, 20}, {0, 20, 20, 40}, 40},
        {"lasting leap", {0, 20, 900'000'000, 900'000'020}, {0, 20, 20, 40}, 40},
        {"one too late", {0, 20, 300'000, 60}, {0, 20, 300'000, 60}, 60},
        {"one too early", {50'000, 50'020, 0, 50'060}, {0, 20, 20, 60}, 60},
        {"key frame at 0, then file time", {0, 0, 45'040, 45'080}, {0, 0, 0, 40}, 40, 45'000},
        {"counts from 0 after a start", {0, 40, 50'000}, {0, 40, 50'000}, 50'000, 45'000},
    };
    for (const Case &test : cases) {
        Timeline timeline;
        timeline.restart({}, milliseconds(test.requested));
        std::vector<int> positions;
        positions.reserve(test.timestamps.size());
        for (const quint32 timestamp : test.timestamps) {
            positions.push_back(static_cast<int>(timeline.place(timestamp).count()));
        }
        EXPECT_EQ(positions, test.positions) << test.what;
        // The end is not the greatest position: "one too late" passes 300'000 and still ends at
        // 60.
        EXPECT_EQ(timeline.end().count(), test.end) << test.what;
    }
}
