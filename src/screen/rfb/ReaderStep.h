#pragma once

#include "platform/ByteReader.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <stdexcept>

/// One parse action. It declares its bytes before it runs, so that the reader can stop between any two steps
/// and go on when the next message arrives, without ever rolling back.
struct ReaderStep
{
    ReaderStep() = default;
    ReaderStep(const char *name, qint64 bytesNeeded, std::function<ReaderStep(ByteReader &)> read,
               std::function<bool()> isReady = {})
        : name(name)
        , bytesNeeded(bytesNeeded)
        , read(std::move(read))
        , isReady(std::move(isReady))
    {
    }

    /// Reported when the step fails.
    const char *name = "";
    qint64 bytesNeeded = 0;
    /// Reads at most `bytesNeeded` bytes and gives the step that follows. An empty step ends a chain.
    std::function<ReaderStep(ByteReader &)> read;
    /// Set for a step that waits for work done on another thread: it runs only once this says so.
    std::function<bool()> isReady;
    /// What the reader charges the message for the step before it runs.
    enum class Charge : char {
        /// The step, and the reading of its bytes, which are the message's own.
        Whole,
        /// The step; its bytes are the message's own, but the steps after it in its chain read them and
        /// charge their reading as they go.
        LeavingBytes,
        /// Nothing: the step goes on with work whose bytes and step an earlier step of its chain was charged
        /// for, such as one band of a large drawing, and it charges only what it spends itself.
        None,
    };
    Charge charge = Charge::Whole;

    /// A step whose charge is not `Whole`.
    static ReaderStep charged(Charge charge, const char *name, qint64 bytesNeeded,
                              std::function<ReaderStep(ByteReader &)> read)
    {
        ReaderStep step(name, bytesNeeded, std::move(read));
        step.charge = charge;
        return step;
    }

    /// A step that ends its chain once `action` has run.
    template <typename Action>
    static ReaderStep last(const char *name, qint64 bytesNeeded, Action action)
    {
        return {name, bytesNeeded, [action = std::move(action)](ByteReader &input) mutable {
                    action(input);
                    return ReaderStep();
                }};
    }

    /// Steps that read past `count` bytes, a piece at a time, so that no step needs more than a piece.
    static ReaderStep readPast(const char *name, qint64 count)
    {
        /// Small enough to unwrap at little cost, large enough that the steps cost nothing beside the bytes.
        constexpr qint64 PIECE = 1 << 20;
        const qint64 piece = std::min(count, PIECE);
        return {name, piece, [name, count, piece](ByteReader &input) {
                    input.skip(piece);
                    return count > piece ? readPast(name, count - piece) : ReaderStep();
                }};
    }
};

/// A failure after which the stream is still in step, as the step has read all that it declared. The pass
/// ends, and the next one goes on with `next`, or behind the failed step's chain when that is empty.
struct InStepFailure : std::runtime_error
{
    explicit InStepFailure(const char *cause, ReaderStep next = {})
        : std::runtime_error(cause)
        , next(std::move(next))
    {
    }

    ReaderStep next;
};
