#pragma once

// The input of the connection fuzzer, in which its seeds are written: what a server says to a connection,
//
//     [u8 form] then, over a socket, the bytes it sends, or, through the tunnel, its replies one by one as
//     [u8 kind][u16 BE length][body]; kind % 4 is 3 for a hang-up, 2 for a refusal and else 200.
//
// Bit 0 of the form chooses the tunnel. Bit 1 has the harness shake hands and accept the connect first, so
// that short inputs reach the messages; without it the input must hold the handshake itself.

#include <QByteArray>

namespace connectionfuzz {

constexpr char SOCKET = 0;
constexpr char TUNNEL = 1;
constexpr char ACCEPTED = 2;

constexpr quint8 REPLY_KINDS = 4;
constexpr quint8 REPLY = 0;
constexpr quint8 REFUSAL = 2;
constexpr quint8 HANG_UP = 3;

/// A server's half of the handshake, which takes any client's.
inline QByteArray serverHandshake()
{
    constexpr qsizetype HANDSHAKE_SIZE = 1536;
    return char(3) + QByteArray(2 * HANDSHAKE_SIZE, '\0');
}

} // namespace connectionfuzz
