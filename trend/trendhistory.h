// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "trend/trendline.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <deque>
#include <optional>

// What a series is: the numbers of one channel of one source in one unit. Volts and
// milliamps of one input are two series, so that neither is drawn on the other's scale.
struct TrendSeriesKey {
    QString source;  // the module, as its window names it ("2412 @5", a name typed); empty in a panel's own trend
    QString channel; // "Ch0", "DI15", "冷端"
    QString unit;    // "V", "mA", "℃"; empty for a digital input

    bool operator==(const TrendSeriesKey &) const = default;
};

// Where a channel of a source began to read in another unit (its range was changed).
// Every channel of the source that changed alike at the same time is one change.
struct UnitChange {
    qint64 msecs; // since the epoch: the first reading in the new unit
    QString source;
    QString from;
    QString to;

    bool operator==(const UnitChange &) const = default;
};

// The readings a trend window has kept since it was opened, per series: every reading of
// the last FullFor, and before that the lowest, the highest and the last number of each
// second, back to Kept at most, so that a day of readings every 100 ms fits in a few
// megabytes. A gap (a poll without a valid reply, a reading with no number) breaks a line,
// so that no line is drawn across a time when nothing was known. Time is what the readings
// are stamped with (the feeder's clock), one time for every series.
class TrendHistory
{
public:
    static constexpr std::chrono::hours Kept{24};
    static constexpr std::chrono::minutes FullFor{10};

    // The index of the series of that key, a new one if there is none yet. Indexes stay.
    qsizetype addSeries(const TrendSeriesKey &key, bool digital);
    [[nodiscard]] std::optional<qsizetype> findSeries(const TrendSeriesKey &key) const;
    // A number of the series; none, or one that is not finite, breaks its line.
    void append(qsizetype series, const QDateTime &at, std::optional<double> number);
    // Time moves on with nothing to keep (a poll that got no reply before any number).
    void reach(const QDateTime &at);
    void markUnitChange(const QDateTime &at, const QString &source, const QString &from, const QString &to);

    [[nodiscard]] qsizetype seriesCount() const { return qsizetype(series_.size()); }
    [[nodiscard]] const TrendSeriesKey &key(qsizetype series) const { return series_.at(size_t(series)).key; }
    // Drawn as steps: a 0/1 input keeps its level until its next reading.
    [[nodiscard]] bool digital(qsizetype series) const { return series_.at(size_t(series)).digital; }
    // Oldest first; never two breaks in a row, never a break first.
    [[nodiscard]] const TrendLine &points(qsizetype series) const { return series_.at(size_t(series)).line; }
    // Oldest first, none older than Kept.
    [[nodiscard]] const std::deque<UnitChange> &unitChanges() const { return changes_; }
    // The time of the newest reading or gap; none before the first.
    [[nodiscard]] std::optional<qint64> latest() const { return latest_; }

private:
    struct Series {
        TrendSeriesKey key;
        bool digital;
        TrendLine line;
    };

    // A time stamped before the newest one (the clock was set back) is taken as the newest:
    // a line never runs backwards.
    qint64 advanceTo(const QDateTime &at);

    std::deque<Series> series_;
    std::deque<UnitChange> changes_;
    std::optional<qint64> latest_;
};
