// Takes the input as the chunks that a server sends, and as the payload of each kind of message.

#include "platform/amf/AmfReader.h"
#include "platform/rtmp/ChunkReader.h"
#include "platform/rtmp/FlvTags.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/SharedObjectMessage.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

/// What has been read must come back the same from our writer, unless it then breaks a limit.
void readMessage(const RtmpMessage &message)
{
    if (const auto command = RtmpCommand::decode(message)) {
        const auto again = RtmpCommand::decode(command->toMessage());
        require(!again || again->arguments == command->arguments);
    }
    if (const auto object = SharedObjectMessage::decode(message)) {
        const auto again = SharedObjectMessage::decode(object->toMessage(AmfVersion::Amf3));
        require(!again || again->events.size() == object->events.size());
    }
    if (message.type == RtmpMessage::Type::Aggregate) {
        flv::unpack(message);
    }
}

std::pair<QList<RtmpMessage>, bool> joinChunks(const QByteArray &bytes, qsizetype pieceSize)
{
    QList<RtmpMessage> messages;
    ChunkReader reader;
    for (qsizetype position = 0; position < bytes.size(); position += pieceSize) {
        reader.append(bytes.mid(position, pieceSize));
        while (const auto message = reader.next()) {
            messages.append(*message);
        }
    }
    return {messages, reader.hasFailed()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const auto whole = joinChunks(bytes, bytes.size());
    require(joinChunks(bytes, 1 + bytes.size() % 7) == whole);
    for (const RtmpMessage &message : whole.first) {
        readMessage(message);
    }

    using enum RtmpMessage::Type;
    for (const auto type : {Command, CommandAmf3, Data, SharedObject, SharedObjectAmf3, Aggregate}) {
        readMessage({type, 0, 0, bytes});
    }
    ByteReader in(bytes);
    AmfReader().readAmf3(in).toText();
    return 0;
}
