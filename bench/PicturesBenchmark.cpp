// Each kind of picture from other people, hostile against its ordinary twin, in the whole client: how long it
// takes to show or to be refused, and the longest that the window's thread is held meanwhile.

#include "WindowHold.h"
#include "support/Wait.h"
#include "whole/PictureDoors.h"

#include <benchmark/benchmark.h>

namespace {

using std::chrono::steady_clock;

WindowTiming timeOf(const doors::Door &door, const QByteArray &picture)
{
    devserver::Server server;
    TestClient client(server);
    door.enter(client);
    const auto start = steady_clock::now();
    door.send(client, picture);
    // The server's own writing is not the window's.
    const HoldWatch watch;
    const bool done = waitUntil([&] { return door.outcome(client).has_value(); });
    if (!done) {
        throw std::runtime_error("The client never had done with the picture");
    }
    return {steady_clock::now() - start, watch.longest()};
}

void hostileAgainstTwin(benchmark::State &state, const doors::Door *door, int pairIndex)
{
    const doors::Pair &pair = doors::pairs().at(pairIndex);
    WindowTiming twin;
    WindowTiming hostile;
    for ([[maybe_unused]] auto iteration : state) {
        twin.add(timeOf(*door, pair.twin));
        hostile.add(timeOf(*door, pair.hostile));
    }
    reportAgainstTwin(state, "twin", twin, "hostile", hostile);
}

constexpr int HUGE = 0;
constexpr int SIXTEEN_BITS = 1;
constexpr int SCAN_BOMB = 2;

} // namespace

BENCHMARK_CAPTURE(hostileAgainstTwin, usersHuge, &doors::USERS, HUGE)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, usersSixteenBits, &doors::USERS, SIXTEEN_BITS)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, usersScanBomb, &doors::USERS, SCAN_BOMB)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, slidesHuge, &doors::SLIDES, HUGE)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, slidesSixteenBits, &doors::SLIDES, SIXTEEN_BITS)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, slidesScanBomb, &doors::SLIDES, SCAN_BOMB)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, logoHuge, &doors::LOGO, HUGE)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, logoSixteenBits, &doors::LOGO, SIXTEEN_BITS)->Iterations(3);
BENCHMARK_CAPTURE(hostileAgainstTwin, logoScanBomb, &doors::LOGO, SCAN_BOMB)->Iterations(3);
