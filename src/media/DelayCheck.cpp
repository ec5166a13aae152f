/*
 * Turns a series of readings into verdicts with two strike flags, one for readings over the limit
 * and one for those that are also past the age threshold. The flags carry over between calls, so
 * an instance must see the readings of a single stream, in order.
 */
#include "media/DelayCheck.h"

namespace {

/// True for every second strike in a row.
bool isSecondStrike(bool &hadStrike, bool isStrike)
{
    const bool isSecond = isStrike && hadStrike;
    // A second strike clears the flag, so strikes without a break answer no, yes, no, yes.
    hadStrike = isStrike && !isSecond;
    return isSecond;
}

} // namespace

DelayCheck::Verdict DelayCheck::judge(const Reading &reading)
{
    // An empty buffer leaves both flags as they are, so an earlier strike still counts at the next
    // reading.
    if (reading.bufferLength <= Seconds::zero()) {
        return Verdict::Fine;
    }
    const bool isOver = reading.liveDelay > reading.limit || reading.bufferLength > reading.limit;
    if (isSecondStrike(m_secondTimeDelay, isOver)) {
        return Verdict::TooMuchDelay;
    }
    // An old stream that stays over the limit gets Fine, TooMuchDelay, GrowingTooFast,
    // TooMuchDelay: the second check returns before this line, so the strike from the first still
    // stands at the third.
    return isSecondStrike(m_secondTimeDelay2, isOver && reading.age > AGE_THRESHOLD) ? Verdict::GrowingTooFast
                                                                                     : Verdict::Fine;
}
