#pragma once

#include <QByteArray>

#include <array>
#include <optional>

/// The state of Tight's four zlib streams after some update: the most recent output of each, or nothing for a
/// stream that has not been used yet.
using TightStatus = std::array<std::optional<QByteArray>, 4>;
