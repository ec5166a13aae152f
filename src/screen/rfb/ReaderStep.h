#pragma once

#include <QtGlobal>

#include <functional>

class ByteReader;

/// One parse action. It declares its bytes before it runs, so that the reader can stop between any two steps
/// and go on when the next message arrives, without ever rolling back.
struct ReaderStep
{
    /// Reported when the step fails.
    const char *name = "";
    qint64 bytesNeeded = 0;
    /// Reads at most `bytesNeeded` bytes and gives the step that follows. An empty step ends a chain.
    std::function<ReaderStep(ByteReader &)> read;

    /// A step that ends its chain once `action` has run.
    template <typename Action>
    static ReaderStep last(const char *name, qint64 bytesNeeded, Action action)
    {
        return {name, bytesNeeded, [action = std::move(action)](ByteReader &input) mutable {
                    action(input);
                    return ReaderStep();
                }};
    }
};
