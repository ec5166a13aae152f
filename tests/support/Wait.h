#pragma once

#include <chrono>
#include <functional>

/// Runs the event loop until the condition holds, and says whether it did in time. The limit is generous
/// because only a failing test waits for it.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(20));

/// Delivers the events that are already waiting.
void processEvents();
