/*
 * Translates shared object messages between their bytes and a flat list of events. Both directions
 * share one layout: a header of name, version, flags and four bytes that are skipped on reading
 * and written as zero, then for each event a type byte, a 32-bit length and a body. Decoding
 * refuses the whole message when one part is malformed, and encoding marks the whole message
 * unwritable when one field does not fit.
 */
#include "platform/rtmp/SharedObjectMessage.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"

namespace {

constexpr quint32 PERSISTENT_FLAG = 2;

QString readShortText(ByteReader &in)
{
    return QString::fromUtf8(in.bytes(in.u16()));
}

void readEvents(SharedObjectEvent::Type type, ByteReader &body, AmfReader &reader,
                QList<SharedObjectEvent> &events)
{
    using enum SharedObjectEvent::Type;

    switch (type) {
    case Use:
    case Release:
    case Clear:
    case UseAccepted:
        events.append({type});
        break;
    case RequestChange:
    case Change:
    case ChangeAccepted:
    case Removed:
    case RequestRemove:
        // One body may hold several keys: "a" and "b" in one Change become two events. The loop
        // may go one past the limit, to 250,001, so that decode() can tell too many from just
        // enough.
        while (!body.atEnd() && events.size() <= SharedObjectMessage::MAX_EVENTS) {
            const bool hasValue = type == RequestChange || type == Change;
            // Braces evaluate from left to right, so the key is read before the value that follows
            // it.
            events.append({type, readShortText(body), hasValue ? reader.readAmf0(body) : Value()});
        }
        break;
    case Message:
        events.append({type, reader.readAmf0(body).toText(), reader.readRest(body)});
        break;
    case Status:
        events.append({type, readShortText(body), readShortText(body)});
        break;
    }
}

/// Nothing when a field does not fit its length.
std::optional<QByteArray> eventBody(const SharedObjectEvent &event, AmfVersion encoding)
{
    using enum SharedObjectEvent::Type;

    ByteWriter out;
    switch (event.type) {
    case RequestChange:
    case Change:
        amf::writeAmf0(out.shortText(event.name), event.value, encoding);
        break;
    case ChangeAccepted:
    case Removed:
    case RequestRemove:
        out.shortText(event.name);
        break;
    case Message:
        amf::writeAmf0(out, event.name);
        amf::writeAmf0Values(out, event.value.toList(), encoding);
        break;
    case Status:
        out.shortText(event.name).shortText(event.value.toText());
        break;
    // Use, Release, Clear and UseAccepted have no body: only their type and a length of 0 are
    // written.
    default:
        break;
    }
    if (out.hasFailed()) {
        return std::nullopt;
    }
    return out.take();
}

} // namespace

std::optional<SharedObjectMessage> SharedObjectMessage::decode(const RtmpMessage &message)
{
    if (!message.isSharedObject()) {
        return std::nullopt;
    }
    ByteReader in(message.body());
    SharedObjectMessage decoded{readShortText(in)};
    decoded.version = in.u32();
    decoded.isPersistent = (in.u32() & PERSISTENT_FLAG) != 0;
    in.skip(4);

    AmfReader reader;
    while (!in.atEnd()) {
        const auto type = static_cast<SharedObjectEvent::Type>(in.u8());
        // The body is cut out by its own length, so an unknown type, for which readEvents() adds
        // nothing, does not shift the next event.
        ByteReader body(in.bytes(in.u32()));
        readEvents(type, body, reader, decoded.events);
        if (!body.ok() || decoded.events.size() > MAX_EVENTS) {
            in.fail();
        }
    }
    if (!in.ok()) {
        return std::nullopt;
    }
    return decoded;
}

RtmpMessage SharedObjectMessage::toMessage(AmfVersion encoding) const
{
    const bool isAmf3 = encoding == AmfVersion::Amf3;
    ByteWriter out;
    if (isAmf3) {
        out.u8(0);
    }
    out.shortText(name).u32(version).u32(isPersistent ? PERSISTENT_FLAG : 0).u32(0);
    bool hasFailed = out.hasFailed();
    for (const SharedObjectEvent &event : events) {
        const std::optional<QByteArray> body = eventBody(event, encoding);
        if (!body) {
            hasFailed = true;
            break;
        }
        // ChangeAccepted for the key "ab" takes 9 bytes: 1 for the type, 4 for the length and 2 +
        // 2 for the body.
        out.u8(static_cast<quint8>(event.type)).u32(body->size()).bytes(*body);
    }
    return {.type = isAmf3 ? RtmpMessage::Type::SharedObjectAmf3 : RtmpMessage::Type::SharedObject,
            .payload = hasFailed ? QByteArray() : out.take(),
            .isUnwritable = hasFailed};
}
