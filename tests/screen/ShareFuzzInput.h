#pragma once

// The input of the screen fuzzer, in which its seeds are written:
//
//     [u16 BE width][u16 BE height][u8 settings] then records [u8 kind][i32 BE updateIndex][u32 BE
//     length][bytes]
//
// The frame is at most OPENING_SIDE a side. Bits 0 and 1 of the settings choose 8, 16, 32 or 24 bits a
// pixel; bit 2 Tight; bit 3 the colour map at any depth. Each record is a relayed message, as in a recording
// of a share, where bit 0 of the kind says incremental, unless bit 2 makes it the saved state of the Tight
// stream `updateIndex % 4`, which the server hands to a late joiner. Bit 1 has the harness wrap the message
// in zlib first, as the server does with large ones, and bit 3 lets the client's time run on beyond any of
// its pauses before the record.

#include "platform/ByteReader.h"
#include "screen/vnc/VNCClient.h"

#include <algorithm>
#include <array>

namespace sharefuzz {

constexpr int OPENING_SIDE = 512;

constexpr std::array DEPTHS{8, 16, 32, 24};
constexpr quint8 DEPTH_BITS = 3;
constexpr quint8 TIGHT = 4;
constexpr quint8 COLOUR_MAP = 8;
constexpr int COLOUR_MAP_QUALITY = 8;
constexpr int USUAL_QUALITY = 16;

constexpr quint8 FULL_IMAGE = 0;
constexpr quint8 INCREMENTAL = 1;
constexpr quint8 WRAPPED = 2;
constexpr quint8 STREAM_STATE = 4;
constexpr quint8 AFTER_A_WHILE = 8;

/// The settings byte of a share whose depth is one of DEPTHS.
inline quint8 settingsByte(const VNCClient::Settings &settings)
{
    const auto depth = static_cast<quint8>(std::ranges::find(DEPTHS, settings.bitsPerPixel) - DEPTHS.begin());
    return depth | (settings.useTightEncoding ? TIGHT : 0)
           | (settings.imageQuality == COLOUR_MAP_QUALITY ? COLOUR_MAP : 0);
}

inline VNCClient::Settings readSettings(ByteReader &input)
{
    const int width = 1 + input.u16() % OPENING_SIDE;
    const int height = 1 + input.u16() % OPENING_SIDE;
    const quint8 choice = input.u8();
    return {QSize(width, height), DEPTHS.at(choice & DEPTH_BITS), (choice & TIGHT) != 0,
            (choice & COLOUR_MAP) != 0 ? COLOUR_MAP_QUALITY : USUAL_QUALITY};
}

} // namespace sharefuzz
