// Plays change lists of the room state, as RoomStateFuzzInput.h describes them, from a server to the whole
// client in its room: over the connection, through the room's tracker and dispatch into the components that
// own the keys, and on to a drawn frame of the window. It judges what they cost: it fails any input whose
// heap grows, or whose work takes, more than a fixed multiple of what its values weigh and of its bytes.

#include "platform/device/Application.h"
#include "platform/rtmp/RoomStateFuzzInput.h"
#include "support/HeapPeak.h"
#include "support/TestClient.h"
#include "support/TestProcess.h"

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The judgement of cost, far above what any ordinary change list costs, so that only a cost of another order
// fails.
/// What the components may keep of a value (a parsed note, a laid-out line), and the messages' own bytes
/// on their way.
constexpr double HEAP_PER_WEIGHT = 16;
constexpr double HEAP_PER_BYTE = 64;
/// A drawn frame of the window, and the items of a tool that a key shows for the first time.
constexpr double HEAP_SLACK = 32.0 * 1024 * 1024;
/// A change list of ordinary keys takes some microseconds a byte under the sanitizers; a frame some tens of
/// milliseconds.
constexpr double SECONDS_PER_WEIGHT = 2e-6;
constexpr double SECONDS_PER_BYTE = 20e-6;
constexpr double SECONDS_SLACK = 1;
/// Longer than the count-downs and deferred turns that a key starts.
constexpr std::chrono::seconds A_WHILE{6};

const QString ROOM_STATE = u"roomState_so"_s;

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

/// Says why the input fails the judgement, and stops.
[[noreturn]] void judge(const char *verdict, double figure)
{
    std::fprintf(stderr, "%s: %.3f\n", verdict, figure);
    std::abort();
}

/// One server and one client in its room for the whole run.
struct Meeting
{
    Meeting() { client.enter(); }

    devserver::Peer &peer() { return *server.media().clients().last(); }

    devserver::Server server;
    TestClient client{server};
};

/// The message of the input's next piece, as a server sends it.
RtmpMessage nextMessage(ByteReader &in)
{
    const QByteArrayView events = in.bytes(std::min<qsizetype>(in.u24(), in.remaining()));
    ByteWriter payload;
    payload.u8(0).shortText(ROOM_STATE).u32(1).u32(0).u32(0).bytes(events);
    return {.type = RtmpMessage::Type::SharedObjectAmf3, .payload = payload.take()};
}

/// What the values of the message weigh, and each key twice, as a later clear takes it away.
double weightOf(const RtmpMessage &message)
{
    const auto decoded = SharedObjectMessage::decode(message);
    qsizetype weight = 0;
    for (const SharedObjectEvent &event : decoded ? decoded->events : QList<SharedObjectEvent>()) {
        weight += 2 * event.name.size() + event.value.weight();
    }
    return static_cast<double>(weight);
}

} // namespace

/// The QML engine lets its collector free what a binding made, at a time of its own; so what an input leaves
/// is judged by the heap's peak, and not by leaks.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    prepareTestProcess();
    // Never destroyed, as the client is not: the program ends without winding the window down.
    new Application(*argc, *argv);
    // The components complain of every value that they cannot read.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Meeting &meeting = *new Meeting;
    // Each input starts from a fresh join, in which the room state is empty.
    meeting.peer().send(SharedObjectMessage{ROOM_STATE, false, {{SharedObjectEvent::Type::Clear}}}.toMessage(
        AmfVersion::Amf3));
    meeting.client.sync();
    meeting.client.window.drawNow();

    ByteReader in(QByteArrayView(data, static_cast<qsizetype>(size)));
    const HeapPeak peak;
    const double start = cpuSeconds();
    double weight = 0;
    double harnessSeconds = 0;
    while (!in.atEnd()) {
        const double harnessStart = cpuSeconds();
        const RtmpMessage message = nextMessage(in);
        weight += weightOf(message);
        harnessSeconds += cpuSeconds() - harnessStart;
        meeting.peer().send(message);
    }
    meeting.client.sync();
    meeting.client.clock().advance(A_WHILE);
    meeting.client.window.drawNow();

    const auto bytes = static_cast<double>(size);
    if (peak.growth() > HEAP_PER_WEIGHT * weight + HEAP_PER_BYTE * bytes + HEAP_SLACK) {
        judge("The input held this many bytes of heap", peak.growth());
    }
    const double seconds = cpuSeconds() - start - harnessSeconds;
    if (seconds > SECONDS_PER_WEIGHT * weight + SECONDS_PER_BYTE * bytes + SECONDS_SLACK) {
        judge("The input took this many seconds", seconds);
    }
    return 0;
}
