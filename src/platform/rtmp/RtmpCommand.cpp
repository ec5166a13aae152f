/*
 * Translates between RTMP messages and named calls. Decoding moves one reader through the body in
 * wire order and checks for failure once, at the end, so a body that breaks off anywhere yields
 * nothing. The encoders write that same order and pass the writer's failure on in the message,
 * with an empty payload.
 */
#include "platform/rtmp/RtmpCommand.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"

std::optional<RtmpCommand> RtmpCommand::decode(const RtmpMessage &message)
{
    if (!message.isCommand() && !message.isData()) {
        return std::nullopt;
    }
    ByteReader in(message.body());
    AmfReader reader;
    const Value name = reader.readAmf0(in);
    RtmpCommand command{name.toText()};
    if (message.isCommand()) {
        command.transactionId = reader.readAmf0(in).numberOr(0);
        // A command may end after its transaction id; the object then stays null instead of
        // failing the read.
        if (!in.atEnd()) {
            command.object = reader.readAmf0(in);
        }
    }
    command.arguments = reader.readRest(in);
    if (!in.ok() || !name.isText()) {
        return std::nullopt;
    }
    return command;
}

RtmpMessage RtmpCommand::toMessage(quint32 streamId, AmfVersion version) const
{
    const bool isAmf3 = version == AmfVersion::Amf3;
    ByteWriter out;
    if (isAmf3) {
        // The byte that RtmpMessage::body() skips again for the AMF3 types.
        out.u8(0);
    }
    amf::writeAmf0Values(out, {name, transactionId, object});
    amf::writeAmf0Values(out, arguments, version);
    const bool hasFailed = out.hasFailed();
    return {isAmf3 ? RtmpMessage::Type::CommandAmf3 : RtmpMessage::Type::Command, streamId, 0,
            hasFailed ? QByteArray() : out.take(), hasFailed};
}

RtmpMessage RtmpCommand::toDataMessage(quint32 streamId, quint32 timestamp) const
{
    ByteWriter out;
    amf::writeAmf0(out, name);
    amf::writeAmf0Values(out, arguments);
    const bool hasFailed = out.hasFailed();
    return {RtmpMessage::Type::Data, streamId, timestamp, hasFailed ? QByteArray() : out.take(), hasFailed};
}
