// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendhistory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Keeps each channel's points in time order, with NaN marking a break. Both add and missed first
// send their time through advanceTo, which never returns less than the time before it and drops
// what is older than Kept from every channel. What put appends afterwards therefore lands at the
// end of a sorted list, and dropBefore can use a binary search on it.
constexpr double Break = std::numeric_limits<double>::quiet_NaN();

} // namespace

qsizetype TrendHistory::addSeries(const TrendSeriesKey &key, bool digital)
{
    if (const std::optional<qsizetype> known = findSeries(key))
        return *known;
    series_.push_back({key, digital, {}});
    return seriesCount() - 1;
}

std::optional<qsizetype> TrendHistory::findSeries(const TrendSeriesKey &key) const
{
    const auto found =
        std::find_if(series_.cbegin(), series_.cend(), [&](const Series &series) { return series.key == key; });
    if (found == series_.cend())
        return std::nullopt;
    return qsizetype(found - series_.cbegin());
}

void TrendHistory::append(qsizetype series, const QDateTime &at, std::optional<double> number)
{
    const qint64 msecs = advanceTo(at);
    const bool known = number && std::isfinite(*number);
    series_.at(size_t(series)).line.put(msecs, known ? *number : Break);
}

void TrendHistory::reach(const QDateTime &at)
{
    advanceTo(at);
}

void TrendHistory::markUnitChange(const QDateTime &at, const QString &source, const QString &from, const QString &to)
{
    const UnitChange change{advanceTo(at), source, from, to};
    // The changes of this time are the last ones kept.
    for (auto known = changes_.crbegin(); known != changes_.crend() && known->msecs == change.msecs; ++known) {
        if (*known == change)
            return;
    }
    changes_.push_back(change);
}

qint64 TrendHistory::advanceTo(const QDateTime &at)
{
    const qint64 msecs = std::max(at.toMSecsSinceEpoch(), latest_.value_or(std::numeric_limits<qint64>::min()));
    // Every series of a reply comes at one time: the folding is done once for it.
    if (latest_ == msecs)
        return msecs;
    latest_ = msecs;
    const qint64 full = msecs - std::chrono::milliseconds(FullFor).count();
    const qint64 oldest = msecs - std::chrono::milliseconds(Kept).count();
    // A series no longer fed (the range it was read in was left) folds and goes as the others do.
    for (Series &series : series_) {
        series.line.foldBefore(full);
        series.line.dropBefore(oldest);
    }
    while (!changes_.empty() && changes_.front().msecs < oldest)
        changes_.pop_front();
    return msecs;
}
