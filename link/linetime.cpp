// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/linetime.h"

namespace LineTime {

using namespace std::chrono;

// Converts byte counts to line time, rounded down to whole microseconds, and builds the round trip
// and the drain bound from it.
microseconds ofBytes(qint64 bytes, int baud)
{
    // The divisor is at least 1. 8 bytes at 9600 baud take 8333 µs.
    return microseconds(qMax<qint64>(0, bytes) * BitsPerByte * 1'000'000 / qMax(1, baud));
}

microseconds silence(int baud)
{
    // 3.5 characters: 35 bits.
    return microseconds(qint64(35) * 1'000'000 / qMax(1, baud));
}

microseconds roundTrip(int requestBytes, int answerBytes, int baud, milliseconds allowance)
{
    return ofBytes(requestBytes, baud) + silence(baud) + ofBytes(answerBytes, baud) + allowance;
}

milliseconds drainBound(qint64 queuedBytes, int baud)
{
    return ceil<milliseconds>(ofBytes(queuedBytes, baud)) + DrainMargin;
}

} // namespace LineTime
