// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/netdelay.h"

#include "link/linetime.h"

#include <algorithm>

using namespace std::chrono;

// Keeps the longest round trip only. allowance() reads it while no reply has been recorded and
// ignores it from the first reply on.
void NetDelay::sawRoundTrip(microseconds roundTrip)
{
    roundTrip_ = std::max(roundTrip_, roundTrip);
}

void NetDelay::replyLate(microseconds late)
{
    if (recent_.size() == Recent)
        recent_.removeFirst();
    recent_.append(std::max(late, 0us));
}

milliseconds NetDelay::allowance() const
{
    if (recent_.isEmpty())
        return std::min(ceil<milliseconds>(roundTrip_) + Margin, LineTime::LongestNetworkAllowance);
    // A copy, because nth_element reorders its range and recent_ must stay oldest first. With ten
    // samples the rank is 999 / 100 - 1 = 8, the ninth smallest.
    QList<microseconds> sorted = recent_;
    // The smallest sample that at least PercentileOf % of them do not exceed.
    const qsizetype rank = (sorted.size() * PercentileOf + 99) / 100 - 1;
    std::nth_element(sorted.begin(), sorted.begin() + rank, sorted.end());
    const microseconds network = std::max(sorted.at(rank) - ModuleStart, 0us);
    return std::min(ceil<milliseconds>(network) + Margin, LineTime::LongestNetworkAllowance);
}
