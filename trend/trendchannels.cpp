// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendchannels.h"

#include <cmath>

// Routes each channel's readings into the history series matching their source, channel name and
// unit. A finite number selects or creates that series; anything else goes through gap(), which
// leaves the channel's series as it is.
qsizetype TrendChannels::add(const QString &source, const ReadingChannel &channel)
{
    channels_.append({source, channel, std::nullopt});
    return channels_.size() - 1;
}

void TrendChannels::read(qsizetype index, const QDateTime &at, const ChannelReading &reading)
{
    Channel &channel = channels_[index];
    if (!reading.number || !std::isfinite(*reading.number)) {
        gap(index, at);
        return;
    }
    const TrendSeriesKey key{channel.source, channel.channel.name, reading.unit};
    if (channel.series && history_.key(*channel.series) != key) {
        const QString from = history_.key(*channel.series).unit;
        // The old unit's line ends here: back in that unit later, it does not run across.
        history_.append(*channel.series, at, std::nullopt);
        history_.markUnitChange(at, channel.source, from, reading.unit);
        channel.series.reset();
    }
    // addSeries() hands back a series already known by this key, so a channel going V, mA, V
    // resumes its first V series after the break.
    if (!channel.series)
        channel.series = history_.addSeries(key, channel.channel.digital);
    history_.append(*channel.series, at, reading.number);
}

void TrendChannels::gap(qsizetype index, const QDateTime &at)
{
    // Before a first number there is no series to break, so only the history's time advances.
    const Channel &channel = channels_.at(index);
    if (channel.series)
        history_.append(*channel.series, at, std::nullopt);
    else
        history_.reach(at);
}
