// The notes' two conversions, from the stored markup to the page, for a paragraph of a great many runs
// against the page of the same length in one run; alone, and in the whole client from the server's word to
// the page, with the longest that the window's thread is held meanwhile.

#include "stage/ImagesManagerComponent.h"
#include "stage/notes/NotesComponent.h"
#include "stage/notes/RteHtmlParser.h"
#include "support/TestClient.h"
#include "support/Wait.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

Milliseconds timeToConvert(const QString &compactMarkup)
{
    const auto start = std::chrono::steady_clock::now();
    RteHtmlParser compact(/*fullNames=*/false);
    RteHtmlParser full;
    if (!compact.ParseToRTE(compactMarkup) || !full.ParseToHTML(compact.StringFormat())) {
        throw std::runtime_error("The notes did not convert.");
    }
    benchmark::DoNotOptimize(full.StringFormat());
    return std::chrono::steady_clock::now() - start;
}

// Just under the reader's limit of elements; both make a page of 3.3 million characters.
constexpr int RUNS = 239'000;
const QString MANY_RUNS = u"<d>"_s + u"<s>a</s>"_s.repeated(RUNS) + u"</d>"_s;
const QString ONE_RUN = u"<d><s>"_s + QString(RUNS * 14 - 13, u'a') + u"</s></d>"_s;

void manyRunsAgainstOneRun(benchmark::State &state)
{
    const QString &many = MANY_RUNS;
    const QString &one = ONE_RUN;
    Milliseconds manyTime{};
    Milliseconds oneTime{};
    for ([[maybe_unused]] auto iteration : state) {
        oneTime += timeToConvert(one);
        manyTime += timeToConvert(many);
    }
    state.counters["one_run_ms"] = {oneTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["many_runs_ms"] = {manyTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = manyTime / oneTime;
}

BENCHMARK(manyRunsAgainstOneRun)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Timing
{
    Milliseconds total{};
    /// The longest time between two turns of the window's event loop.
    Milliseconds longestHold{};
};

/// From the server's writing of the notes until the client has shown them.
Timing timeInTheClient(const QString &compactMarkup)
{
    devserver::Server server;
    server.room().state().set(u"imagesTabNavigatorID"_s, u"myNotes"_s);
    TestClient client(server);
    client.enter();
    NotesComponent &notes = *client.components().myImagesManager.myNotes;
    // Qt puts the length before the zlib stream.
    const Value record = Value::Record{{"cHTML", qCompress(compactMarkup.toUtf8()).mid(4)}};

    using std::chrono::steady_clock;
    const auto start = steady_clock::now();
    server.room().state().set(u"notes"_s, record);
    Timing timing;
    auto lastTurn = steady_clock::now();
    bool hasBegun = false;
    const bool done = waitUntil([&] {
        timing.longestHold = std::max<Milliseconds>(timing.longestHold, steady_clock::now() - lastTurn);
        // The manual clock runs the deferred call that hands the notes on.
        client.clock().advance(std::chrono::milliseconds(0));
        hasBegun = hasBegun || notes.isReading();
        lastTurn = steady_clock::now();
        return hasBegun && !notes.isReading();
    });
    if (!done || notes.notesText()->isEmpty()) {
        throw std::runtime_error("The client never showed the notes.");
    }
    timing.total = steady_clock::now() - start;
    return timing;
}

void manyRunsAgainstOneRunInTheClient(benchmark::State &state)
{
    Timing many;
    Timing one;
    for ([[maybe_unused]] auto iteration : state) {
        const Timing oneTurn = timeInTheClient(ONE_RUN);
        const Timing manyTurn = timeInTheClient(MANY_RUNS);
        one.total += oneTurn.total;
        many.total += manyTurn.total;
        one.longestHold = std::max(one.longestHold, oneTurn.longestHold);
        many.longestHold = std::max(many.longestHold, manyTurn.longestHold);
    }
    state.counters["one_run_ms"] = {one.total.count(), benchmark::Counter::kAvgIterations};
    state.counters["many_runs_ms"] = {many.total.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = many.total / one.total;
    state.counters["one_run_hold_ms"] = one.longestHold.count();
    state.counters["many_runs_hold_ms"] = many.longestHold.count();
    state.counters["hold_ratio"] = many.longestHold / one.longestHold;
}

BENCHMARK(manyRunsAgainstOneRunInTheClient)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
