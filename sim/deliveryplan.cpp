// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/deliveryplan.h"

#include <algorithm>

namespace DeliveryPlan {
namespace {

// What the line carries in one of the adapter's periods, one byte at least.
qsizetype bytesPerPeriod(int baud)
{
    // At 115200 a byte takes 86 µs, so 11 fit in a period; at 9600 it takes 1041 µs, the quotient
    // is 0 and the clamp makes it 1. A zero time, from a rate of 0, must not become the divisor.
    const SimClock::Time byte = lineTime(1, baud);
    return byte > SimClock::Time{0} ? std::clamp<qsizetype>(AdapterPeriod / byte, 1, AdapterBlock) : AdapterBlock;
}

} // namespace

SimClock::Time lineTime(qsizetype bytes, int baud)
{
    if (baud <= 0)
        return SimClock::Time{0};
    // Multiplying first keeps the microseconds: 8 bytes at 9600 take 8333.
    return SimClock::Time(qint64(bytes) * BitsPerByte * 1'000'000 / baud);
}

QList<Delivery> plan(qsizetype requestLength, const SimReply &reply, int baud, LineTiming timing)
{
    const bool realTime = timing == LineTiming::RealTime;
    // The running time of the plan; the fault's delay counts in both timings.
    SimClock::Time at = reply.fault.delay;
    if (realTime)
        at += lineTime(requestLength, baud) + reply.latency;

    // An empty reply makes this 0, but then the loop below, which steps by it, is never entered.
    const qsizetype pieceLength = reply.fault.pieceLength > 0 ? reply.fault.pieceLength : reply.bytes.size();
    const qsizetype blockLength = realTime ? qMin(pieceLength, bytesPerPeriod(baud)) : pieceLength;
    QList<Delivery> deliveries;
    for (qsizetype piece = 0; piece < reply.bytes.size(); piece += pieceLength) {
        // The gap separates pieces only, not the blocks within one.
        if (piece > 0)
            at += reply.fault.pieceGap;
        const QByteArray bytes = reply.bytes.mid(piece, pieceLength);
        for (qsizetype block = 0; block < bytes.size(); block += blockLength) {
            const QByteArray part = bytes.mid(block, blockLength);
            if (realTime)
                at += lineTime(part.size(), baud); // a block is handed over once its last byte is in
            deliveries.append({at, part});
        }
    }
    return deliveries;
}

} // namespace DeliveryPlan
