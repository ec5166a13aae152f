// One change to a full board against the same change to a nearly empty one, from the server's word to the
// drawn frame.

#include "stage/whiteboard/WhiteBoardComponent.h"
#include "support/ConnectedScreen.h"

#include <QRandomGenerator>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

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

    Milliseconds timeOf(const QString &key, const Value &value)
    {
        const QSignalSpy frames(&m_screen.stage, &QQuickWindow::afterRendering);
        const auto start = std::chrono::steady_clock::now();
        m_object.set(key, value);
        draw();
        if (frames.isEmpty()) {
            throw std::runtime_error("The change was not drawn.");
        }
        return std::chrono::steady_clock::now() - start;
    }

    void draw()
    {
        m_screen.exchange();
        m_screen.window.drawNow();
    }

    ConnectedScreen m_screen;
    devserver::SharedObject &m_object = m_screen.server.object(u"wb1_so"_s);
    WhiteBoardComponent m_tool{m_screen.context};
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

} // namespace
