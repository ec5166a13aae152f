// The bytes of the input as a server sends them (ServerBytesFuzz.cpp).

#include "platform/rtmp/ServerBytesFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzServerBytes(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
