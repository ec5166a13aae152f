#include "platform/Inflate.h"
#include "support/HeapPeak.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype MIB = 1 << 20;

TEST(Unwrapping, AStepThatWantsMoreThanAShortStreamHoldsCostsOnlyWhatTheStreamHolds)
{
    // Qt's own format puts four bytes of length before the zlib stream.
    const QByteArray packed = qCompress(QByteArray(100, 'a')).sliced(4);
    compression::Unpacker unpacker(packed, 64 * MIB);
    const HeapPeak peak;
    // As a step would that reads the sub-rectangles that a few bytes claim.
    EXPECT_EQ(unpacker.unpackTo(60 * MIB), compression::Unpacker::State::Ended);
    EXPECT_EQ(unpacker.output(), QByteArray(100, 'a'));
    EXPECT_LT(peak.growth(), MIB);
}

} // namespace
