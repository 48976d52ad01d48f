// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendhistory.h"

#include <algorithm>
#include <limits>

namespace {

// Keeps each channel's points in time order, with NaN marking a break. Both add and missed first
// send their time through advanceTo, which never returns less than the time before it and drops
// what is older than Kept from every channel. What put appends afterwards therefore lands at the
// end of a sorted list, and dropBefore can use a binary search on it.
constexpr double Break = std::numeric_limits<double>::quiet_NaN();

} // namespace

TrendHistory::TrendHistory(qsizetype channels) : channels_(channels) {}

void TrendHistory::add(const QDateTime &at, const ChannelReadings &readings)
{
    const qint64 msecs = advanceTo(at);
    for (qsizetype index = 0; index < channels_.size(); ++index) {
        Channel &channel = channels_[index];
        if (index >= readings.size()) {
            channel.breakLine(msecs);
            continue;
        }
        const ChannelReading &reading = readings.at(index);
        // Numbers in another unit (a new range) are not the same line.
        if (reading.unit != channel.unit) {
            // The first reading with a unit comes here too, as unit starts empty, but put ignores
            // a break on an empty list.
            channel.breakLine(msecs);
            channel.unit = reading.unit;
        }
        const bool known = reading.number && std::isfinite(*reading.number);
        channel.put(msecs, known ? *reading.number : Break);
    }
}

void TrendHistory::missed(const QDateTime &at)
{
    const qint64 msecs = advanceTo(at);
    for (Channel &channel : channels_)
        channel.breakLine(msecs);
}

qint64 TrendHistory::advanceTo(const QDateTime &at)
{
    const qint64 msecs = std::max(at.toMSecsSinceEpoch(), latest_.value_or(std::numeric_limits<qint64>::min()));
    latest_ = msecs;
    const qint64 oldest = msecs - std::chrono::milliseconds(Kept).count();
    for (Channel &channel : channels_)
        channel.dropBefore(oldest);
    return msecs;
}

void TrendHistory::Channel::put(qint64 msecs, double value)
{
    if (std::isnan(value) && (points.isEmpty() || points.last().gap()))
        return;
    points.append({msecs, value});
    // Counts stored points only, and dropBefore leaves it alone, so the difference between two
    // calls is the number added.
    ++appended;
}

void TrendHistory::Channel::breakLine(qint64 msecs)
{
    put(msecs, Break);
}

void TrendHistory::Channel::dropBefore(qint64 msecs)
{
    auto keep = std::lower_bound(points.cbegin(), points.cend(), msecs,
                                 [](const TrendPoint &point, qint64 oldest) { return point.msecs < oldest; });
    // What is left starts with a number: a break before it has nothing to break.
    while (keep != points.cend() && keep->gap())
        ++keep;
    points.erase(points.cbegin(), keep);
}
