// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"
#include "trend/trendline.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// The readings a trend window has kept since it was opened, per channel: every reading of
// the last FullFor, and before that the lowest, the highest and the last number of each
// second, back to Kept at most, so that a day of readings every 100 ms fits in a few
// megabytes. A poll without a valid reply, a reading with no number and a change of unit
// break a line, so that no line is drawn across a time when nothing was known, nor from one
// unit into another. Time is what the readings are stamped with (the panel's clock).
class TrendHistory
{
public:
    static constexpr std::chrono::hours Kept{24};
    static constexpr std::chrono::minutes FullFor{10};

    explicit TrendHistory(qsizetype channels);

    // One reading per channel, in channel order; a channel without one is a break.
    void add(const QDateTime &at, const ChannelReadings &readings);
    // A poll that got no valid reply.
    void missed(const QDateTime &at);

    [[nodiscard]] qsizetype channelCount() const { return channels_.size(); }
    // Oldest first; never two breaks in a row, never a break first.
    [[nodiscard]] const TrendLine &points(qsizetype channel) const { return channels_.at(channel).line; }
    // The unit of the channel's last reading.
    [[nodiscard]] const QString &unit(qsizetype channel) const { return channels_.at(channel).unit; }
    // The time of the newest reading or miss; none before the first.
    [[nodiscard]] std::optional<qint64> latest() const { return latest_; }

private:
    struct Channel {
        TrendLine line;
        QString unit;
    };

    // A time stamped before the newest one (the clock was set back) is taken as the newest:
    // a line never runs backwards.
    [[nodiscard]] qint64 advanceTo(const QDateTime &at);

    QList<Channel> channels_;
    std::optional<qint64> latest_;
};
