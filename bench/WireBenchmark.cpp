// Reading a conversation must cost the same per byte however long it is: 100 MB against 1 MB, both in the
// pieces that a socket gives and all at once.

#include "platform/rtmp/FlvTags.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/RtmpProtocol.h"
#include "platform/rtmp/SharedObjectMessage.h"
#include "platform/rtmp/Vectors.h"

#include <benchmark/benchmark.h>

namespace {

using Seconds = std::chrono::duration<double>;

constexpr qsizetype MEGABYTE = 1'000'000;
// Also the number of passes over the short conversation, so that both sides read about 100 MB in
// an iteration.
constexpr int LONG_MEGABYTES = 100;

struct Conversation
{
    // Begins with the server's side of the handshake, since each client that reads it starts from
    // nothing.
    QByteArray bytes;
    qsizetype messageCount = 0;
};

/// The recorded messages of the vectors over and over, with a second of voice and camera after each round.
Conversation recordConversation(qsizetype size)
{
    QList<RtmpMessage> round;
    for (const WireVector &vector : WireVector::all()) {
        // Only types numbered above Video stay. Recorded voice and camera are dropped too, because
        // fixed amounts of both are added below.
        if (const RtmpMessage message = vector.toMessage(); message.type > RtmpMessage::Type::Video) {
            round.append(message);
        }
    }
    // 50 packets of 71 bytes and 15 frames of 2,000 add 3,550 + 30,000 = 33,550 bytes of payload
    // to a round.
    round += QList<RtmpMessage>(50, {RtmpMessage::Type::Audio, 1, 0, QByteArray(71, 'a')});
    round += QList<RtmpMessage>(15, {RtmpMessage::Type::Video, 1, 0, QByteArray(2000, 'v')});

    RtmpProtocol server(RtmpProtocol::Role::Server);
    // Stands in for all that a client sends in the RTMP handshake: one version byte, 3, and two
    // blocks of 1,536 bytes, which makes 1 + 2 * 1,536 = 3,073.
    server.receive(QByteArray(3073, '\x03'));
    Conversation conversation;
    // Whole rounds only, so the size is a minimum that the last round may exceed. One server
    // writes them all, which keeps the bytes a single unbroken stream.
    while (conversation.bytes.size() < size) {
        for (const RtmpMessage &message : round) {
            server.send(message);
        }
        conversation.bytes += server.takeOutput();
        conversation.messageCount += round.size();
    }
    return conversation;
}

// One reading that succeeds is enough, and they are tried from left to right. A message on a
// stream other than 0 counts even if the first two fail; flv::unpack() is left to messages on
// stream 0.
bool decodes(const RtmpMessage &message)
{
    return RtmpCommand::decode(message) || SharedObjectMessage::decode(message) || message.streamId != 0
           || !flv::unpack(message).isEmpty();
}

/// Nothing when a message was lost.
std::optional<Seconds> timePerByte(const Conversation &conversation, qsizetype pieceSize, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    qsizetype decoded = 0;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        // A new client for each pass, because the bytes start with a handshake again.
        RtmpProtocol client(RtmpProtocol::Role::Client);
        for (qsizetype position = 0; position < conversation.bytes.size(); position += pieceSize) {
            client.receive(conversation.bytes.mid(position, pieceSize));
            while (const auto message = client.next()) {
                decoded += decodes(*message) ? 1 : 0;
            }
        }
    }
    const Seconds time = std::chrono::steady_clock::now() - start;
    // Compared over all passes: a message that never came out and one that decodes() refused both
    // make the count fall short.
    if (decoded != conversation.messageCount * repeats) {
        return std::nullopt;
    }
    return time / (conversation.bytes.size() * repeats);
}

void longConversationAgainstShort(benchmark::State &state)
{
    const Conversation shortOne = recordConversation(MEGABYTE);
    const Conversation longOne = recordConversation(LONG_MEGABYTES * MEGABYTE);
    Seconds shortTime{};
    Seconds longTime{};
    for ([[maybe_unused]] auto iteration : state) {
        const auto shortRun = timePerByte(shortOne, state.range(), LONG_MEGABYTES);
        const auto longRun = timePerByte(longOne, state.range(), 1);
        if (!shortRun || !longRun) {
            state.SkipWithError("The conversation did not decode");
            return;
        }
        shortTime += *shortRun;
        longTime += *longRun;
    }
    state.counters["1MB_ns_per_byte"] = {shortTime.count() * 1e9, benchmark::Counter::kAvgIterations};
    state.counters["100MB_ns_per_byte"] = {longTime.count() * 1e9, benchmark::Counter::kAvgIterations};
    // Both sums cover the same iterations, so their quotient needs no averaging. Near 1 means that
    // the cost of a byte does not grow with the length.
    state.counters["ratio"] = longTime / shortTime;
}

// The last piece size is 2 * 100 * 1,000,000 = 200,000,000 bytes, which leaves room for the long
// conversation's overshoot, so that receive() gets everything in one call.
BENCHMARK(longConversationAgainstShort)
    ->ArgName("piece")
    ->Arg(1460)
    ->Arg(65'536)
    ->Arg(2 * LONG_MEGABYTES * MEGABYTE)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

/// A call of a million small values against one of as many bytes in a single value, as a screen's update
/// brings them: reading the values must cost about what copying the bytes does.
void millionValuesAgainstBytesOfTheirSize(benchmark::State &state)
{
    constexpr int VALUES = 1'000'000;
    Value::List ids;
    for (int id = 0; id < VALUES; ++id) {
        ids.append(id);
    }
    const RtmpMessage values = RtmpCommand{QStringLiteral("removeMessages"), {ids, 1}}.toMessage();
    // Built from the size of the finished first message, so the two payloads differ by little more
    // than the names and the small arguments.
    const RtmpMessage bytes = RtmpCommand{
        QStringLiteral("vncData"),
        {QByteArray(values.payload.size(), 'x'), false,
         1}}.toMessage();
    // Checked once here, as the timed calls throw their results away.
    if (!RtmpCommand::decode(values) || !RtmpCommand::decode(bytes)) {
        state.SkipWithError("A message did not decode");
        return;
    }
    Seconds valuesTime{};
    Seconds bytesTime{};
    const auto time = [](const RtmpMessage &message) {
        const auto start = std::chrono::steady_clock::now();
        // The decoded command is destroyed at the end of this statement, so freeing its values is
        // timed as well.
        benchmark::DoNotOptimize(RtmpCommand::decode(message));
        return Seconds(std::chrono::steady_clock::now() - start);
    };
    for ([[maybe_unused]] auto iteration : state) {
        valuesTime += time(values);
        bytesTime += time(bytes);
    }
    state.counters["values_ms"] = {valuesTime.count() * 1e3, benchmark::Counter::kAvgIterations};
    state.counters["bytes_ms"] = {bytesTime.count() * 1e3, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = valuesTime / bytesTime;
}

/// A flood of pings, which ask for answers, against as many acknowledgements, which ask for none.
void pingsAgainstAcknowledgements(benchmark::State &state)
{
    constexpr int MESSAGES = 100'000;
    const auto flood = [](const RtmpMessage &message) {
        RtmpProtocol server(RtmpProtocol::Role::Server);
        server.receive(QByteArray(3073, '\x03'));
        for (int count = 0; count < MESSAGES; ++count) {
            server.send(message);
        }
        return server.takeOutput();
    };
    const QByteArray pings = flood(rtmp::eventMessage(RtmpMessage::Event::Ping, {7}));
    const QByteArray acknowledgements = flood(rtmp::controlMessage(RtmpMessage::Type::Acknowledgement, 7));
    const auto time = [](const QByteArray &bytes) {
        const auto start = std::chrono::steady_clock::now();
        RtmpProtocol client(RtmpProtocol::Role::Client);
        for (qsizetype position = 0; position < bytes.size(); position += 1460) {
            client.receive(bytes.mid(position, 1460));
            while (client.next()) {
            }
            // Taking the answers after each piece keeps them from piling up in the client, and
            // makes fetching them part of the time.
            benchmark::DoNotOptimize(client.takeOutput());
        }
        return Seconds(std::chrono::steady_clock::now() - start);
    };
    Seconds pingsTime{};
    Seconds acknowledgementsTime{};
    for ([[maybe_unused]] auto iteration : state) {
        pingsTime += time(pings);
        acknowledgementsTime += time(acknowledgements);
    }
    state.counters["pings_ms"] = {pingsTime.count() * 1e3, benchmark::Counter::kAvgIterations};
    state.counters["acknowledgements_ms"] = {acknowledgementsTime.count() * 1e3,
                                             benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = pingsTime / acknowledgementsTime;
}

BENCHMARK(pingsAgainstAcknowledgements)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK(millionValuesAgainstBytesOfTheirSize)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// Defines main(), so it stands outside the unnamed namespace and may occur once in a program.
BENCHMARK_MAIN();
