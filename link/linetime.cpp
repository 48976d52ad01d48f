#include "link/linetime.h"

namespace LineTime {

using namespace std::chrono;

microseconds ofBytes(qint64 bytes, int baud)
{
    return microseconds(qMax<qint64>(0, bytes) * BitsPerByte * 1'000'000 / qMax(1, baud));
}

microseconds roundTrip(int requestBytes, int replyBytes, int baud)
{
    // 3.5 character times: 35 bits.
    const microseconds turnaround(qint64(35) * 1'000'000 / qMax(1, baud));
    return ofBytes(requestBytes, baud) + turnaround + ofBytes(replyBytes, baud) + ReplyMargin;
}

milliseconds drainBound(qint64 queuedBytes, int baud)
{
    return ceil<milliseconds>(ofBytes(queuedBytes, baud)) + DrainMargin;
}

} // namespace LineTime
