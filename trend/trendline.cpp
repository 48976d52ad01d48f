// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendline.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double Break = std::numeric_limits<double>::quiet_NaN();

[[nodiscard]] qint64 secondOf(qint64 msecs)
{
    // Floored, so that a second is one second on either side of the epoch.
    return msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
}

[[nodiscard]] auto firstFromIn(const std::deque<TrendPoint> &points, qint64 msecs)
{
    return std::lower_bound(points.cbegin(), points.cend(), msecs,
                            [](const TrendPoint &point, qint64 time) { return point.msecs < time; });
}

} // namespace

void TrendLine::put(qint64 msecs, double value)
{
    if (std::isnan(value)) {
        const TrendPoint *last = newest();
        if (!last || last->gap())
            return;
    }
    recent_.push_back({msecs, value, value, value});
}

void TrendLine::foldBefore(qint64 msecs)
{
    while (!recent_.empty() && recent_.front().msecs < msecs) {
        const TrendPoint point = recent_.front();
        recent_.pop_front();
        TrendPoint *second = folded_.empty() ? nullptr : &folded_.back();
        // A break stays a break; a reading joins the second before it unless a break lies between.
        if (!point.gap() && second && !second->gap() && secondOf(second->msecs) == secondOf(point.msecs)) {
            second->low = std::min(second->low, point.low);
            second->high = std::max(second->high, point.high);
            second->value = point.value;
        } else {
            folded_.push_back(point);
        }
    }
}

void TrendLine::dropBefore(qint64 msecs)
{
    folded_.erase(folded_.cbegin(), firstFromIn(folded_, msecs));
    if (folded_.empty())
        recent_.erase(recent_.cbegin(), firstFromIn(recent_, msecs));
    dropLeadingBreak();
}

void TrendLine::dropLeadingBreak()
{
    // What is left starts with a number: a break before it has nothing to break.
    std::deque<TrendPoint> &front = folded_.empty() ? recent_ : folded_;
    if (!front.empty() && front.front().gap())
        front.pop_front();
}

const TrendPoint &TrendLine::at(qsizetype index) const
{
    const auto folded = qsizetype(folded_.size());
    return index < folded ? folded_[size_t(index)] : recent_[size_t(index - folded)];
}

qsizetype TrendLine::firstFrom(qint64 msecs) const
{
    if (!folded_.empty() && folded_.back().msecs >= msecs)
        return qsizetype(firstFromIn(folded_, msecs) - folded_.cbegin());
    return qsizetype(folded_.size()) + qsizetype(firstFromIn(recent_, msecs) - recent_.cbegin());
}

const TrendPoint *TrendLine::newest() const
{
    if (!recent_.empty())
        return &recent_.back();
    return folded_.empty() ? nullptr : &folded_.back();
}
