#include "support/Heap.h"
#include "support/HeapPeak.h"
#include "support/Wait.h"
#include "whole/PictureDoors.h"

#include <gmock/gmock.h>

using doors::Door;
using doors::Pair;

namespace {

constexpr double MEGABYTE = 1 << 20;
/// What a hostile picture may cost beyond its ordinary twin, at its peak and afterwards.
constexpr double ALLOWANCE = 48 * MEGABYTE;

struct Cost
{
    bool shows = false;
    double peak = 0;
    double kept = 0;
};

Cost costOf(const Door &door, const QByteArray &picture)
{
    devserver::Server server;
    TestClient client(server);
    door.enter(client);
    const double before = heapBytesInUse();
    const HeapPeak peak;
    door.send(client, picture);
    std::optional<bool> shows;
    EXPECT_TRUE(waitUntil([&] { return (shows = door.outcome(client)).has_value(); }));
    return {shows.value_or(false), peak.growth(), heapBytesInUse() - before};
}

class PicturesFromOthers : public testing::TestWithParam<std::tuple<Door, Pair>>
{
};

} // namespace

TEST_P(PicturesFromOthers, CostNoMoreThanAnOrdinaryPictureOfTheirKind)
{
    const auto &[door, pair] = GetParam();
    const Cost twin = costOf(door, pair.twin);
    const Cost hostile = costOf(door, pair.hostile);

    EXPECT_TRUE(twin.shows);
    EXPECT_EQ(hostile.shows, pair.hostileShows);
    EXPECT_LT(hostile.peak, twin.peak + ALLOWANCE)
        << hostile.peak / MEGABYTE << " MB at peak against " << twin.peak / MEGABYTE;
    EXPECT_LT(hostile.kept, twin.kept + ALLOWANCE)
        << hostile.kept / MEGABYTE << " MB kept against " << twin.kept / MEGABYTE;
}

INSTANTIATE_TEST_SUITE_P(Doors, PicturesFromOthers,
                         testing::Combine(testing::Values(doors::USERS, doors::SLIDES, doors::LOGO),
                                          testing::ValuesIn(doors::pairs())),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });
