// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <cmath>
#include <optional>

// One point of a channel's trend: when, and the number read then or a break in the line.
struct TrendPoint {
    qint64 msecs; // since the epoch
    double value; // NaN where the line is broken

    [[nodiscard]] bool gap() const { return std::isnan(value); }
};

// The readings a trend window has kept since it was opened: per channel the time-stamped
// numbers of the valid replies, for the last Kept at most. A poll without a valid reply, a
// reading with no number and a change of unit break a line, so that no line is drawn across
// a time when nothing was known, nor from one unit into another.
class TrendHistory
{
public:
    static constexpr std::chrono::hours Kept{24};

    explicit TrendHistory(qsizetype channels);

    // One reading per channel, in channel order; a channel without one is a break.
    void add(const QDateTime &at, const ChannelReadings &readings);
    // A poll that got no valid reply.
    void missed(const QDateTime &at);

    [[nodiscard]] qsizetype channelCount() const { return channels_.size(); }
    // Oldest first; never two breaks in a row, never a break first.
    [[nodiscard]] const QList<TrendPoint> &points(qsizetype channel) const { return channels_.at(channel).points; }
    // How many points the channel has taken since the start, the dropped ones included, so
    // that a view which copied n of them knows the last appended() - n are new.
    [[nodiscard]] qint64 appended(qsizetype channel) const { return channels_.at(channel).appended; }
    // The unit of the channel's last reading.
    [[nodiscard]] const QString &unit(qsizetype channel) const { return channels_.at(channel).unit; }
    // The time of the newest reading or miss; none before the first.
    [[nodiscard]] std::optional<qint64> latest() const { return latest_; }

private:
    struct Channel {
        QList<TrendPoint> points;
        qint64 appended = 0;
        QString unit;

        void put(qint64 msecs, double value);
        void breakLine(qint64 msecs);
        void dropBefore(qint64 msecs);
    };

    // A time stamped before the newest one (the clock was set back) is taken as the newest:
    // a line never runs backwards.
    [[nodiscard]] qint64 advanceTo(const QDateTime &at);

    QList<Channel> channels_;
    std::optional<qint64> latest_;
};
