// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/readingclock.h"

#include <chrono>

namespace ReadingClock {

namespace {

constexpr std::chrono::seconds ReadAgainAfter{1};

} // namespace

QDateTime now()
{
    using Steady = std::chrono::steady_clock;
    // Each thread that keeps readings has its own.
    thread_local QDateTime anchor;
    thread_local Steady::time_point anchoredAt;
    const Steady::time_point at = Steady::now();
    if (!anchor.isValid() || at - anchoredAt >= ReadAgainAfter) {
        const QDateTime local = QDateTime::currentDateTime();
        anchor = local.toOffsetFromUtc(local.offsetFromUtc());
        anchoredAt = at;
        return anchor;
    }
    return anchor.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(at - anchoredAt).count());
}

} // namespace ReadingClock
