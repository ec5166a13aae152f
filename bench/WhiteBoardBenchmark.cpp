// One change to a full board against the same change to a nearly empty one, and shapes that ink far more than
// ordinary ones against those, from the server's word to the drawn frame.

#include "WindowHold.h"
#include "stage/whiteboard/BoardItem.h"
#include "stage/whiteboard/WhiteBoardComponent.h"
#include "support/ConnectedScreen.h"
#include "support/Heap.h"

#include <QRandomGenerator>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

/// A whiteboard in a window, with a given number of shapes of all kinds.
class Scene
{
public:
    explicit Scene(int shapes)
    {
        Value::Record contents{{"activeBoardNb", 1}};
        for (int i = 0; i < shapes; ++i) {
            contents.set(u"1_%1"_s.arg(i), record(i));
        }
        m_object.merge(contents);
        m_screen.show(m_tool);
        m_board = qobject_cast<const BoardItem *>(m_screen.window.find(u"board"_s));
        draw();
    }

    /// Writes the shapes onto the shown board in one change list, and clears it again off the clock. The
    /// longest that the window's thread was held meanwhile goes to `longestHold`.
    Milliseconds drawAtOnce(const Value::Record &shapes, Milliseconds &longestHold)
    {
        const HoldWatch watch;
        const Milliseconds time = timeOf([&] { m_object.merge(shapes); });
        longestHold = std::max(longestHold, watch.longest());
        m_object.replace({{"activeBoardNb", 1}});
        draw();
        return time;
    }

    /// Shows boards 2 and up in turn, one change list each, going round the first `boards` of them.
    Milliseconds showBoards(int count, int boards)
    {
        Milliseconds time{};
        for (int turn = 0; turn < count; ++turn) {
            time += timeOf([&] { m_object.set(u"activeBoardNb"_s, 2 + turn % boards); });
        }
        m_object.set(u"activeBoardNb"_s, 1);
        draw();
        return time;
    }

    /// Changes shapes of the shown board, one change list each.
    Milliseconds changeShapes(int count)
    {
        Milliseconds time{};
        for (int turn = 0; turn < count; ++turn) {
            time += timeOf([&] { m_object.set(u"1_%1"_s.arg(turn % 50), record(turn)); });
        }
        return time;
    }

    void merge(const Value::Record &contents)
    {
        m_object.merge(contents);
        draw();
    }

    /// The shape is erased again, off the clock, so that the board stays as full as it was.
    Milliseconds addShape(int turn)
    {
        const Milliseconds time = timeOf(u"1_new"_s, record(turn));
        m_object.remove(u"1_new"_s);
        draw();
        return time;
    }

    Milliseconds moveLaser(int turn)
    {
        return timeOf(u"laserXY"_s, Value::List{turn * 7 % 700, turn * 5 % 520, 1});
    }

private:
public:
    static QString record(int number)
    {
        static constexpr std::array TYPES{"RE", "CI", "LI", "AR", "TE", "FH", "HL"};
        QRandomGenerator random(number);
        const auto upTo = [&random](int limit) { return QString::number(random.bounded(limit)); };
        return QStringList{u"Ann"_s,  QString::fromUtf8(TYPES[number % TYPES.size()]),
                           upTo(640), upTo(460),
                           upTo(80),  upTo(80),
                           upTo(10),  upTo(0xFFFFFF),
                           u"-1"_s,   u"10;5;25;30;40;10;60;45"_s}
            .join(u"~&");
    }

private:
    Milliseconds timeOf(const QString &key, const Value &value)
    {
        return timeOf([&] { m_object.set(key, value); });
    }

    Milliseconds timeOf(const std::function<void()> &change)
    {
        const QSignalSpy frames(&m_screen.stage, &QQuickWindow::afterRendering);
        const auto start = std::chrono::steady_clock::now();
        change();
        draw();
        if (frames.isEmpty()) {
            throw std::runtime_error("The change was not drawn.");
        }
        return std::chrono::steady_clock::now() - start;
    }

    /// Until the board is whole: it spreads a long change list and much ink over several turns.
    void draw()
    {
        m_screen.exchange();
        m_screen.window.drawNow();
        while (m_tool.viewer()->isReadingDue() || (m_board && m_board->isDrawingDue())) {
            QCoreApplication::processEvents();
            m_screen.window.drawNow();
        }
    }

    ConnectedScreen m_screen;
    devserver::SharedObject &m_object = m_screen.server.object(u"wb1_so"_s);
    WhiteBoardComponent m_tool{m_screen.context};
    const BoardItem *m_board = nullptr;
};

void fullAgainstSparseBoard(benchmark::State &state, Milliseconds (Scene::*change)(int))
{
    Scene sparse(20);
    Scene full(2000);
    Milliseconds sparseTime{};
    Milliseconds fullTime{};
    int turn = 0;
    for ([[maybe_unused]] auto iteration : state) {
        sparseTime += (sparse.*change)(turn);
        fullTime += (full.*change)(turn++);
    }
    state.counters["20_shapes_ms"] = {sparseTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["2000_shapes_ms"] = {fullTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = fullTime / sparseTime;
}

BENCHMARK_CAPTURE(fullAgainstSparseBoard, addShape, &Scene::addShape)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(140);
BENCHMARK_CAPTURE(fullAgainstSparseBoard, moveLaser, &Scene::moveLaser)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(140);

/// Shapes on the board, keyed by their number from `first`.
Value::Record shapes(int count, const std::function<QString(int)> &record, int board = 1, int first = 0)
{
    Value::Record contents;
    for (int i = first; i < first + count; ++i) {
        contents.set(u"%1_%2"_s.arg(board).arg(i), record(i));
    }
    return contents;
}

QString shapeRecord(const char *type, double x, double y, double w, double h, double thickness, int number)
{
    return u"Ann~&%1~&%2~&%3~&%4~&%5~&%6~&%7~&-1"_s.arg(QString::fromUtf8(type))
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(thickness)
        .arg(number * 0x10101 % 0xFFFFFF);
}

/// Lines 37,500 units long through the board with the widest pen, against short thin ones.
QString longLine(int number)
{
    return shapeRecord("LI", -14'640 + number % 7, -10'980, 30'000, 22'500, 1000, number);
}

QString shortLine(int number)
{
    return shapeRecord("LI", number * 7 % 700, number * 5 % 520, 5, 5, 2, number);
}

/// Circles as large as the board with the widest pen, against small thin ones.
QString boardCircle(int number)
{
    return shapeRecord("CI", 0, 0, 720, 540, 1000, number);
}

QString smallCircle(int number)
{
    return shapeRecord("CI", number * 7 % 680, number * 5 % 500, 40, 30, 2, number);
}

void hostileAgainstOrdinaryShapes(benchmark::State &state, int count, QString (*hostile)(int),
                                  QString (*ordinary)(int))
{
    Scene scene(0);
    const Value::Record hostileShapes = shapes(count, hostile);
    const Value::Record ordinaryShapes = shapes(count, ordinary);
    Milliseconds hostileTime{};
    Milliseconds ordinaryTime{};
    Milliseconds hostileHold{};
    Milliseconds ordinaryHold{};
    for ([[maybe_unused]] auto iteration : state) {
        ordinaryTime += scene.drawAtOnce(ordinaryShapes, ordinaryHold);
        hostileTime += scene.drawAtOnce(hostileShapes, hostileHold);
    }
    state.counters["ordinary_ms"] = {ordinaryTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["hostile_ms"] = {hostileTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = hostileTime / ordinaryTime;
    state.counters["ordinary_hold_ms"] = ordinaryHold.count();
    state.counters["hostile_hold_ms"] = hostileHold.count();
}

BENCHMARK_CAPTURE(hostileAgainstOrdinaryShapes, longLines, 100, longLine, shortLine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(hostileAgainstOrdinaryShapes, boardCircles, 20'000, boardCircle, smallCircle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// What the shown board adds for each shape, beyond the object's copy of its records.
void memoryOfTinyShapes(benchmark::State &state)
{
    constexpr int SHAPES = 50'000;
    for ([[maybe_unused]] auto iteration : state) {
        Scene scene(0);
        const double empty = heapBytesInUse();
        scene.merge(shapes(SHAPES, Scene::record, 2));
        const double unshown = heapBytesInUse();
        scene.merge(shapes(SHAPES, Scene::record, 1));
        const double shown = heapBytesInUse();
        state.counters["object_KB_per_shape"] = (unshown - empty) / SHAPES / 1e3;
        state.counters["board_KB_per_shape"] =
            (shown - unshown) / SHAPES / 1e3 - (unshown - empty) / SHAPES / 1e3;
    }
}

BENCHMARK(memoryOfTinyShapes)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Showing a thousand boards of 50 shapes in turn, each for the first time, in an object of 50,000 shapes,
/// against a thousand showings of the 20 boards of an object of a thousand shapes, which are built once; and
/// against a thousand changes of shapes.
void boardSwitchesAgainstShapeChanges(benchmark::State &state)
{
    constexpr int BOARDS = 1000;
    constexpr int SHAPES_ON_A_BOARD = 50;
    constexpr int FEW_BOARDS = 20;
    Milliseconds switches{};
    Milliseconds fewKeySwitches{};
    Milliseconds changes{};
    for ([[maybe_unused]] auto iteration : state) {
        Scene full(SHAPES_ON_A_BOARD);
        Scene sparse(0);
        for (int board = 2; board <= BOARDS + 1; ++board) {
            full.merge(shapes(SHAPES_ON_A_BOARD, Scene::record, board));
        }
        for (int board = 2; board <= FEW_BOARDS + 1; ++board) {
            sparse.merge(shapes(SHAPES_ON_A_BOARD, Scene::record, board));
        }
        changes += full.changeShapes(BOARDS);
        switches += full.showBoards(BOARDS, BOARDS);
        fewKeySwitches += sparse.showBoards(BOARDS, FEW_BOARDS);
    }
    state.counters["changes_ms"] = {changes.count(), benchmark::Counter::kAvgIterations};
    state.counters["switches_ms"] = {switches.count(), benchmark::Counter::kAvgIterations};
    state.counters["switches_of_few_keys_ms"] = {fewKeySwitches.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = switches / changes;
    state.counters["ratio_to_few_keys"] = switches / fewKeySwitches;
}

BENCHMARK(boardSwitchesAgainstShapeChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
