// The notes' two conversions, from the stored markup to the page, for a paragraph of a great many runs
// against the page of the same length in one run.

#include "stage/notes/RteHtmlParser.h"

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

void manyRunsAgainstOneRun(benchmark::State &state)
{
    // Just under the reader's limit of elements; both make a page of 3.3 million characters.
    constexpr int RUNS = 239'000;
    const QString many = u"<d>"_s + u"<s>a</s>"_s.repeated(RUNS) + u"</d>"_s;
    const QString one = u"<d><s>"_s + QString(RUNS * 14 - 13, u'a') + u"</s></d>"_s;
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

} // namespace
