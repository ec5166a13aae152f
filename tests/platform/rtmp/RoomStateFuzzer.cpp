// Plays change lists of the room state, as RoomStateFuzzInput.h describes them, through the reader, the
// shared object and the room's tracker into a handler that reads all of each value it is passed, and judges
// what they cost: it fails any input whose heap grows by more than a fixed multiple of what its values weigh,
// or whose handler reads more than those values, each once.

#include "core/room/RoomStateTracker.h"
#include "devserver/Server.h"
#include "platform/rtmp/RoomStateFuzzInput.h"
#include "support/HeapPeak.h"
#include "support/ManualClock.h"
#include "support/Wait.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

/// What the heap may hold beyond what the values weigh: the messages' own bytes, the events and the changes
/// around the values (a few machine words each, and an event takes at least five bytes), and the allocator's
/// rounding.
constexpr double HEAP_PER_WEIGHT = 2;
constexpr double HEAP_PER_BYTE = 64;
constexpr double HEAP_FLOOR = 1 << 20;

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

/// One connection and one joined room state for the whole run; each input starts from a fresh join.
struct Room
{
    Room()
    {
        clock.run();
        connection.connectTo(server.media().address(u"test"_s, devserver::MediaServer::Port::Rtmp));
        state.connect();
        require(waitUntil([this] { return state.isSynchronised(); }));
        QObject::connect(&state, &RemoteSharedObject::synced, &state,
                         [this](const ChangeList &changes) { tracker.onSyncRoomState(changes); });
    }

    void say(const QList<SharedObjectEvent> &events)
    {
        emit connection.sharedObjectMessageReceived(SharedObjectMessage{u"state"_s, false, events});
    }

    devserver::Server server;
    ManualClock clock;
    RtmpConnection connection{clock};
    RemoteSharedObject state{connection, u"state"_s, RemoteSharedObject::Persistence::Persistent};
    qsizetype handlersRead = 0;
    RoomStateTracker tracker{state.data(), [this](const QString &key, const Value &value, bool deleted) {
                                 handlersRead += key.size() + (deleted ? 0 : value.weight());
                             }};
};

/// The message of the input's next piece, as a server sends it.
RtmpMessage nextMessage(ByteReader &in)
{
    const QByteArrayView events = in.bytes(std::min<qsizetype>(in.u24(), in.remaining()));
    ByteWriter payload;
    payload.u8(0).shortText(u"state"_s).u32(1).u32(0).u32(0).bytes(events);
    return {.type = RtmpMessage::Type::SharedObjectAmf3, .payload = payload.take()};
}

/// What handlers may read of the message: each value once, and each key twice, as a later clear takes it
/// away.
qsizetype weightOf(const SharedObjectMessage &message)
{
    qsizetype weight = 0;
    for (const SharedObjectEvent &event : message.events) {
        weight += 2 * event.name.size() + event.value.weight();
    }
    return weight;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Room room;
    room.say({{SharedObjectEvent::Type::UseAccepted}, {SharedObjectEvent::Type::Clear}});
    room.handlersRead = 0;

    ByteReader in(QByteArrayView(data, static_cast<qsizetype>(size)));
    const HeapPeak peak;
    qsizetype weight = 0;
    while (!in.atEnd()) {
        const auto message = SharedObjectMessage::decode(nextMessage(in));
        if (message) {
            weight += weightOf(*message);
            emit room.connection.sharedObjectMessageReceived(*message);
        }
    }
    require(room.handlersRead <= weight);
    require(peak.growth() <= HEAP_PER_WEIGHT * static_cast<double>(weight)
                                 + HEAP_PER_BYTE * static_cast<double>(size) + HEAP_FLOOR);
    return 0;
}
