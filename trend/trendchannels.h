// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"
#include "trend/trendhistory.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The channels that feed a trend, each of a source (a module), each keeping its numbers in
// the series of the unit they were read in. A reading in another unit than the one before
// (the range was changed) goes to the series of its own unit, the old series is broken
// there, and the change is marked. A reading with no number (a faulty sensor, a range not
// known) is a gap in the series of the channel's unit: it tells nothing about the unit.
class TrendChannels
{
public:
    explicit TrendChannels(TrendHistory &history) : history_(history) {}

    // The index of a new channel; indexes stay. Its series come with its numbers.
    qsizetype add(const QString &source, const ReadingChannel &channel);
    void read(qsizetype channel, const QDateTime &at, const ChannelReading &reading);
    // A poll of the channel's source that got no valid reply.
    void gap(qsizetype channel, const QDateTime &at);

    [[nodiscard]] qsizetype count() const { return channels_.size(); }
    // The series the channel's last number went to; none before its first.
    [[nodiscard]] std::optional<qsizetype> currentSeries(qsizetype channel) const { return channels_.at(channel).series; }

private:
    struct Channel {
        QString source;
        ReadingChannel channel;
        std::optional<qsizetype> series;
    };

    TrendHistory &history_;
    QList<Channel> channels_;
};
