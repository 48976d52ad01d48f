// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendhistory.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double Break = std::numeric_limits<double>::quiet_NaN();

} // namespace

TrendHistory::TrendHistory(qsizetype channels) : channels_(channels) {}

void TrendHistory::add(const QDateTime &at, const ChannelReadings &readings)
{
    const qint64 msecs = advanceTo(at);
    for (qsizetype index = 0; index < channels_.size(); ++index) {
        Channel &channel = channels_[index];
        if (index >= readings.size()) {
            channel.line.put(msecs, Break);
            continue;
        }
        const ChannelReading &reading = readings.at(index);
        // Numbers in another unit (a new range) are not the same line.
        if (reading.unit != channel.unit) {
            channel.line.put(msecs, Break);
            channel.unit = reading.unit;
        }
        const bool known = reading.number && std::isfinite(*reading.number);
        channel.line.put(msecs, known ? *reading.number : Break);
    }
}

void TrendHistory::missed(const QDateTime &at)
{
    const qint64 msecs = advanceTo(at);
    for (Channel &channel : channels_)
        channel.line.put(msecs, Break);
}

qint64 TrendHistory::advanceTo(const QDateTime &at)
{
    const qint64 msecs = std::max(at.toMSecsSinceEpoch(), latest_.value_or(std::numeric_limits<qint64>::min()));
    latest_ = msecs;
    const qint64 full = msecs - std::chrono::milliseconds(FullFor).count();
    const qint64 oldest = msecs - std::chrono::milliseconds(Kept).count();
    for (Channel &channel : channels_) {
        channel.line.foldBefore(full);
        channel.line.dropBefore(oldest);
    }
    return msecs;
}
