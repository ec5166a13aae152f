// The markup filter on a chat row, against what Qt spends on the same row once it is filtered: reading the
// rich text and laying it out. And the cut of a megabyte of words each in its own tag against that of a few
// pages of them.

#include "ui/text/Markup.h"
#include "ui/text/ShownText.h"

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

/// Both are cut at the same word: the markup is read only as far as the cut.
void cutOfAMegabyteAgainstPagesOfFormattedWords(benchmark::State &state)
{
    using Stopwatch = std::chrono::steady_clock;
    const QString word = u"<font color='#203040'>word</font> "_s;
    // Some 3,000 characters are shown of the pages, more than the cut keeps.
    const QString pages = word.repeated(20 * 1024 / word.size());
    const QString megabyte = word.repeated(1024 * 1024 / word.size());
    std::chrono::duration<double, std::micro> pagesTime{};
    std::chrono::duration<double, std::micro> megabyteTime{};
    for ([[maybe_unused]] const auto iteration : state) {
        const auto start = Stopwatch::now();
        benchmark::DoNotOptimize(shown::markup(pages, shown::MESSAGE_LENGTH));
        const auto middle = Stopwatch::now();
        benchmark::DoNotOptimize(shown::markup(megabyte, shown::MESSAGE_LENGTH));
        megabyteTime += Stopwatch::now() - middle;
        pagesTime += middle - start;
    }
    state.counters["pages_us"] = {pagesTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["megabyte_us"] = {megabyteTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = megabyteTime / pagesTime;
}

BENCHMARK(markupFilterAgainstLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(cutOfAMegabyteAgainstPagesOfFormattedWords)->Unit(benchmark::kMicrosecond);

} // namespace
