// The weighing that the memory tests and the fuzzers judge by.

#include "support/HeapPeak.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr double MEBIBYTE = 1024 * 1024;

/// Seen from outside, so that the compiler keeps every block.
std::atomic<const char *> lastBlock;

std::vector<char> block(double bytes)
{
    std::vector<char> taken(static_cast<size_t>(bytes), 'a');
    lastBlock = taken.data();
    return taken;
}

} // namespace

TEST(HeapPeak, WeighsWhatIsHeldAtOnceWhicheverThreadGivesItBack)
{
    const HeapPeak peak;
    std::vector<char> first = block(64 * MEBIBYTE);
    std::thread([&first] { first = std::vector<char>(); }).join();
    const std::vector<char> second = block(32 * MEBIBYTE);
    EXPECT_NEAR(peak.growth(), 64 * MEBIBYTE, MEBIBYTE);
    EXPECT_NEAR(peak.taken(), 96 * MEBIBYTE, MEBIBYTE);
}
