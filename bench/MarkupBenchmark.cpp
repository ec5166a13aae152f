// The markup filter on a chat row, against what Qt spends on the same row once it is filtered: reading the
// rich text and laying it out.

#include "ui/text/Markup.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void markupFilterAgainstLayout(benchmark::State &state)
{
    using Stopwatch = std::chrono::steady_clock;
    const QString row =
        u"<p color='#000000'><span fontWeight='bold'>Ada Lovelace: </span>Q&amp;A is next, see "
        "<a href='http://www.localhost/agenda' target='_blank'>the agenda</a> for details</p>"_s;
    const markup::Options options{.smileys = true, .preserveWhitespace = true, .background = Qt::white};
    std::chrono::duration<double, std::micro> filterTime{};
    std::chrono::duration<double, std::micro> layoutTime{};
    QTextDocument document;
    document.setTextWidth(300);
    for ([[maybe_unused]] const auto iteration : state) {
        const auto start = Stopwatch::now();
        const QString richText = markup::toRichText(row, options);
        const auto middle = Stopwatch::now();
        document.setHtml(richText);
        benchmark::DoNotOptimize(document.size());
        layoutTime += Stopwatch::now() - middle;
        filterTime += middle - start;
    }
    state.counters["filter_us"] = {filterTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["layout_us"] = {layoutTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = filterTime / layoutTime;
}

BENCHMARK(markupFilterAgainstLayout)->Unit(benchmark::kMicrosecond);

} // namespace
