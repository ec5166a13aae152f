/*
 * Splits a recorded screen share into its messages, front to back, until the input is used up.
 */
#include "devserver/screen/ScreenRecording.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace devserver {

QList<ScreenMessage> parseScreenRecording(QByteArrayView file)
{
    QList<ScreenMessage> messages;
    ByteReader input(file);
    while (!input.atEnd()) {
        const bool incremental = input.u8() != 0;
        const qint32 updateIndex = input.i32();
        const qsizetype length = input.u32();
        // A length of 100 with 40 bytes left takes those 40, which also ends the loop.
        messages.append(
            {input.bytes(std::min(length, input.remaining())).toByteArray(), incremental, updateIndex});
    }
    return messages;
}

} // namespace devserver
