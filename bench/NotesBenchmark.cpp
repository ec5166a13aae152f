// The making of the notes' page from the stored markup, for a paragraph of a great many runs, plain or
// styled, against the page of the same length in one run: in the one walk that the client takes, beside the
// converter's two conversions that it matches; and in the whole client from the server's word to the page,
// with the longest that the window's thread is held meanwhile.

#include "WindowHold.h"
#include "stage/ImagesManagerComponent.h"
#include "stage/notes/NotesComponent.h"
#include "stage/notes/NotesPage.h"
#include "stage/notes/RteHtmlParser.h"
#include "support/TestClient.h"
#include "support/Wait.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

Milliseconds timeToWalk(const QString &compactMarkup)
{
    const auto start = std::chrono::steady_clock::now();
    const std::variant<QString, notesPage::Failure> page = notesPage::fromCompactMarkup(compactMarkup);
    if (!std::holds_alternative<QString>(page)) {
        throw std::runtime_error("The notes made no page.");
    }
    benchmark::DoNotOptimize(page);
    return std::chrono::steady_clock::now() - start;
}

Milliseconds timeToConvertTwice(const QString &compactMarkup)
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

/// As many runs, each with the style of the stored notes.
const QString MANY_STYLED_RUNS =
    u"<d>"_s + uR"(<s STYLE="c:#FF0000;fs:12px;ff:'Verdana';">a</s>)"_s.repeated(RUNS) + u"</d>"_s;

/// One run of as many letters as the styled runs' page holds characters.
QString oneRunAsLongAs(const QString &compactMarkup)
{
    const qsizetype length = std::get<QString>(notesPage::fromCompactMarkup(compactMarkup)).size();
    return u"<d><s>"_s + QString(length - u"<DIV><SPAN></SPAN></DIV>"_s.size(), u'a') + u"</s></d>"_s;
}

void manyAgainstOne(benchmark::State &state, Milliseconds (*timeToMakePage)(const QString &),
                    const QString &many, const QString &one)
{
    Milliseconds manyTime{};
    Milliseconds oneTime{};
    for ([[maybe_unused]] auto iteration : state) {
        oneTime += timeToMakePage(one);
        manyTime += timeToMakePage(many);
    }
    state.counters["one_run_ms"] = {oneTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["many_runs_ms"] = {manyTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = manyTime / oneTime;
}

void manyRunsAgainstOneRun(benchmark::State &state)
{
    manyAgainstOne(state, timeToWalk, MANY_RUNS, ONE_RUN);
}

void manyRunsAgainstOneRunByTwoConversions(benchmark::State &state)
{
    manyAgainstOne(state, timeToConvertTwice, MANY_RUNS, ONE_RUN);
}

void manyStyledRunsAgainstOneRun(benchmark::State &state)
{
    manyAgainstOne(state, timeToWalk, MANY_STYLED_RUNS, oneRunAsLongAs(MANY_STYLED_RUNS));
}

BENCHMARK(manyRunsAgainstOneRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(manyRunsAgainstOneRunByTwoConversions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(manyStyledRunsAgainstOneRun)->Unit(benchmark::kMillisecond)->Iterations(5);

/// From the server's writing of the notes until the client has shown them.
WindowTiming timeInTheClient(const QString &compactMarkup)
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
    // The server's own writing is not the window's.
    const HoldWatch watch;
    bool hasBegun = false;
    const bool done = waitUntil([&] {
        // The manual clock runs the deferred call that hands the notes on.
        client.clock().advance(std::chrono::milliseconds(0));
        hasBegun = hasBegun || notes.isReading();
        return hasBegun && !notes.isReading();
    });
    if (!done || notes.notesText()->isEmpty()) {
        throw std::runtime_error("The client never showed the notes.");
    }
    return {steady_clock::now() - start, watch.longest()};
}

void manyRunsAgainstOneRunInTheClient(benchmark::State &state)
{
    WindowTiming many;
    WindowTiming one;
    for ([[maybe_unused]] auto iteration : state) {
        one.add(timeInTheClient(ONE_RUN));
        many.add(timeInTheClient(MANY_RUNS));
    }
    reportAgainstTwin(state, "one_run", one, "many_runs", many);
}

BENCHMARK(manyRunsAgainstOneRunInTheClient)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
