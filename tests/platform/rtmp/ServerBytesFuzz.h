#pragma once

#include <QByteArray>

/// Plays the bytes to the chunk reader and a client's protocol, and aborts where what they read does not read
/// back the same.
void fuzzServerBytes(const QByteArray &bytes);
