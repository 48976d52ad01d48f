// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/readingclock.h"

#include <chrono>

namespace ReadingClock {

namespace {

constexpr std::chrono::seconds ReadAgainAfter{1};
// Looking the offset up reads the zone's file each time: a dear part of a reply.
constexpr std::chrono::minutes OffsetReadAgainAfter{1};

} // namespace

QDateTime now()
{
    using Steady = std::chrono::steady_clock;
    // Each thread that keeps readings has its own.
    thread_local QDateTime anchor;
    thread_local Steady::time_point anchoredAt;
    thread_local Steady::time_point offsetReadAt;
    thread_local int offset = 0;
    const Steady::time_point at = Steady::now();
    if (anchor.isValid() && at - anchoredAt < ReadAgainAfter)
        return anchor.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(at - anchoredAt).count());
    if (!anchor.isValid() || at - offsetReadAt >= OffsetReadAgainAfter) {
        offset = QDateTime::currentDateTime().offsetFromUtc();
        offsetReadAt = at;
    }
    anchor = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), Qt::OffsetFromUTC, offset);
    anchoredAt = at;
    return anchor;
}

} // namespace ReadingClock
