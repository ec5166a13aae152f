#pragma once

#include "platform/ByteWriter.h"
#include "platform/rtmp/ChunkFormat.h"
#include "platform/rtmp/RtmpMessage.h"

/// Cuts messages into chunks. Every message opens with a full header, because servers disagree on what the
/// shorter ones mean.
class ChunkWriter
{
public:
    /// A chunk-size message takes effect for those after it. A message too long for its length field is
    /// dropped.
    void write(ByteWriter &out, const RtmpMessage &message);

private:
    qsizetype m_chunkSize = chunk::INITIAL_SIZE;
};
