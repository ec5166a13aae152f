// Each kind of picture from other people, hostile against its ordinary twin, in the whole client: how long it
// takes to show or to be refused, and the longest that the window's thread is held meanwhile.

#include "support/Wait.h"
#include "whole/PictureDoors.h"

#include <benchmark/benchmark.h>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
using std::chrono::steady_clock;

struct Timing
{
    Milliseconds total{};
    /// The longest time between two turns of the window's event loop.
    Milliseconds longestHold{};
};

Timing timeOf(const doors::Door &door, const QByteArray &picture)
{
    devserver::Server server;
    TestClient client(server);
    door.enter(client);
    const auto start = steady_clock::now();
    door.send(client, picture);
    Timing timing;
    auto lastTurn = steady_clock::now();
    const bool done = waitUntil([&] {
        timing.longestHold = std::max<Milliseconds>(timing.longestHold, steady_clock::now() - lastTurn);
        const bool settled = door.outcome(client).has_value();
        lastTurn = steady_clock::now();
        return settled;
    });
    if (!done) {
        throw std::runtime_error("The client never had done with the picture");
    }
    timing.total = steady_clock::now() - start;
    return timing;
}

void hostileAgainstTwin(benchmark::State &state, const doors::Door *door, int pairIndex)
{
    const doors::Pair &pair = doors::pairs().at(pairIndex);
    Timing twin;
    Timing hostile;
    for ([[maybe_unused]] auto iteration : state) {
        const Timing twinTurn = timeOf(*door, pair.twin);
        const Timing hostileTurn = timeOf(*door, pair.hostile);
        twin.total += twinTurn.total;
        hostile.total += hostileTurn.total;
        twin.longestHold = std::max(twin.longestHold, twinTurn.longestHold);
        hostile.longestHold = std::max(hostile.longestHold, hostileTurn.longestHold);
    }
    state.counters["twin_ms"] = {twin.total.count(), benchmark::Counter::kAvgIterations};
    state.counters["hostile_ms"] = {hostile.total.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = hostile.total / twin.total;
    state.counters["twin_hold_ms"] = twin.longestHold.count();
    state.counters["hostile_hold_ms"] = hostile.longestHold.count();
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
