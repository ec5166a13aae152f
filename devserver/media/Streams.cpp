/*
 * Serves published broadcasts and recordings to the streams that clients create. Each accepted
 * client gets its own table of viewers by stream id; its messages arrive at onMessage, which
 * manages the ids and passes other commands to the viewer that the message's stream id names.
 * Publishing and sending go the other way, from a stream name through viewersOf to the viewers
 * that play it.
 */
#include "devserver/media/Streams.h"

#include "platform/rtmp/RtmpStream.h"

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace devserver {

Streams::Streams(Clock &clock, MediaServer &media)
    : m_clock(clock)
{
    connect(&media, &MediaServer::clientAccepted, this, &Streams::attend);
}

Broadcast &Streams::publish(const QString &name, const Packets &content, Broadcast::Repeat repeat)
{
    // Without this, try_emplace would keep the old broadcast under that name and ignore the new
    // content. Live viewers also get to see the end of the old one before the new one begins.
    unpublish(name);
    Broadcast &broadcast = m_broadcasts.try_emplace(name, m_clock, content, repeat).first->second;
    for (Viewer *viewer : viewersOf(name)) {
        if (viewer->isLive()) {
            viewer->onPublished(broadcast);
        }
    }
    return broadcast;
}

void Streams::unpublish(const QString &name)
{
    // The broadcast is already gone when the viewers are told, so they must not reach for it in
    // onUnpublished. An unknown name tells nobody anything.
    if (m_broadcasts.erase(name) == 0) {
        return;
    }
    for (Viewer *viewer : viewersOf(name)) {
        if (viewer->isLive()) {
            viewer->onUnpublished();
        }
    }
}

void Streams::sendData(const QString &name, const QString &handler, const Value::List &arguments)
{
    const auto broadcast = m_broadcasts.find(name);
    const quint32 liveTime = broadcast == m_broadcasts.end() ? 0 : broadcast->second.time();
    for (Viewer *viewer : viewersOf(name)) {
        // Live viewers share the broadcast's time, or 0 when there is none, while each viewer of a
        // recording has a position of its own.
        const quint32 time = viewer->isLive() ? liveTime : static_cast<quint32>(viewer->position().count());
        viewer->send(packets::data(time, handler, arguments));
    }
}

void Streams::sendStatus(const QString &name, const NetStatus &status)
{
    for (Viewer *viewer : viewersOf(name)) {
        viewer->sendStatus(status);
    }
}

void Streams::attend(Peer &client)
{
    // Has to be in place before the first message, as the slot below looks the client up with
    // at(), which throws for an unknown key.
    m_viewers.emplace(&client, std::make_unique<Viewers>());
    connect(&client, &Peer::closed, this, [this, &client] { m_viewers.erase(&client); });
    connect(&client, &Peer::received, this, [this, &client](const RtmpMessage &message) {
        // Another slot of the same signal may have closed the client just before, and its entry is
        // then erased already.
        if (client.isAccepted()) {
            onMessage(client, *m_viewers.at(&client), message);
        }
    });
}

void Streams::onMessage(Peer &client, Viewers &viewers, const RtmpMessage &message)
{
    if (message.type == RtmpMessage::Type::UserControl) {
        ByteReader in(message.payload);
        const bool isBufferLength =
            static_cast<RtmpMessage::Event>(in.u16()) == RtmpMessage::Event::BufferLength;
        // The fields are read in the order they arrive: event type, stream id, then the length in
        // milliseconds. The last is read only for a buffer length event on a stream that exists.
        if (const auto viewer = viewers.find(in.u32()); isBufferLength && viewer != viewers.end()) {
            viewer->second.setBufferLength(milliseconds(in.u32()));
        }
    }
    const auto command = RtmpCommand::decode(message);
    if (!command) {
        return;
    }
    if (command->name == "createStream"_L1) {
        // Like real servers, this one hands out an id again once it is free.
        quint32 id = 1;
        // Takes the lowest free id: with 1 and 3 in use, the new stream gets 2. try_emplace both
        // tests the id and claims it.
        while (!viewers.try_emplace(id, m_clock, client, id).second) {
            ++id;
        }
        client.send(RtmpCommand{u"_result"_s, {id}, command->transactionId}.toMessage());
    } else if (command->name == "deleteStream"_L1) {
        // The id comes from the argument and not from the message's own stream id, by which the
        // commands below find their viewer.
        viewers.erase(command->arguments.value(0).toInt32());
    } else if (const auto viewer = viewers.find(message.streamId); viewer != viewers.end()) {
        onCommand(viewer->second, *command);
    }
}

void Streams::onCommand(Viewer &viewer, const RtmpCommand &command)
{
    const CallArguments arguments = command.arguments;
    if (command.name == "play"_L1) {
        // A play command without a start leaves the choice between live and recorded to play().
        const milliseconds start =
            arguments[1].isNothing() ? RtmpStream::LIVE_OR_RECORDED : milliseconds(arguments[1].toInt32());
        play(viewer, {arguments[0].toText(), start});
    } else if (command.name == "pause"_L1 && arguments[0].toBool()) {
        viewer.pause();
    } else if (command.name == "pause"_L1) {
        viewer.resume();
    } else if (command.name == "seek"_L1) {
        viewer.seek(milliseconds(arguments[0].toInt32()));
    } else if (command.name == "closeStream"_L1) {
        viewer.stop();
    }
}

void Streams::play(Viewer &viewer, const Play &request)
{
    // Noted before the lookup, so requests for unknown streams are on record as well.
    m_plays.append(request);
    const auto &[name, start] = request;
    const auto live = m_broadcasts.find(name);
    Broadcast *broadcast = live == m_broadcasts.end() ? nullptr : &live->second;
    // A live-only request goes to playLive even with a null broadcast, whereas an open one without
    // a broadcast falls through to the recordings. Any other start asks for a recording, even if
    // the name is live.
    if (start == RtmpStream::LIVE_ONLY || (start == RtmpStream::LIVE_OR_RECORDED && broadcast)) {
        viewer.playLive(name, broadcast);
    } else if (m_recordings.contains(name)) {
        // The special start values are no positions, so a negative start becomes 0 and the
        // recording plays from its beginning.
        viewer.playRecorded(name, m_recordings.value(name), std::max(start, milliseconds(0)));
    } else {
        // Whatever the viewer was playing ends before the error is reported.
        viewer.stop();
        viewer.sendStatus(NetStatus::error(u"NetStream.Play.StreamNotFound"_s));
    }
}

QList<Viewer *> Streams::viewersOf(const QString &name) const
{
    QList<Viewer *> found;
    for (const auto &[client, viewers] : m_viewers) {
        for (auto &[id, viewer] : *viewers) {
            if (viewer.name() == name) {
                // Points into the client's own table, so the result is for immediate use: deleting
                // a stream or closing its client ends the viewer.
                found.append(&viewer);
            }
        }
    }
    return found;
}

} // namespace devserver
