// The markup filter on a chat row, against what Qt spends on the same row once it is filtered: reading the
// rich text and laying it out. And the cut of a megabyte of words each in its own tag against that of the
// same words without tags.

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

/// Both keep the same words; the tags are read as far as the cut.
void cutOfFormattedAgainstPlainWords(benchmark::State &state)
{
    using Stopwatch = std::chrono::steady_clock;
    constexpr qsizetype SIZE = 1024 * 1024;
    const QString formatted = u"<font color='#203040'>word</font> "_s.repeated(SIZE / 34);
    const QString plain = u"word "_s.repeated(SIZE / 34);
    std::chrono::duration<double, std::micro> plainTime{};
    std::chrono::duration<double, std::micro> formattedTime{};
    for ([[maybe_unused]] const auto iteration : state) {
        const auto start = Stopwatch::now();
        benchmark::DoNotOptimize(shown::markup(plain, shown::MESSAGE_LENGTH));
        const auto middle = Stopwatch::now();
        benchmark::DoNotOptimize(shown::markup(formatted, shown::MESSAGE_LENGTH));
        formattedTime += Stopwatch::now() - middle;
        plainTime += middle - start;
    }
    state.counters["plain_us"] = {plainTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["formatted_us"] = {formattedTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = formattedTime / plainTime;
}

BENCHMARK(markupFilterAgainstLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(cutOfFormattedAgainstPlainWords)->Unit(benchmark::kMicrosecond);

} // namespace
