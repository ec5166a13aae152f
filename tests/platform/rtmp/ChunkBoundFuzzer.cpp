// The bytes that the input stands for (ChunkFuzzInput.h) as a server sends them (ServerBytesFuzz.cpp): a few
// hundred bytes may stand for tens of megabytes, which reach the chunk reader's bounds. Such an input takes
// some tenths of a second, so it has a fuzzer of its own, and the chunk fuzzer keeps its pace.

#include "platform/rtmp/ChunkFuzzInput.h"
#include "platform/rtmp/ServerBytesFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzServerBytes(chunkfuzz::expand(QByteArrayView(data, static_cast<qsizetype>(size))));
    return 0;
}
