// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/pixelcolumns.h"

#include "trend/trendline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Break = std::numeric_limits<double>::quiet_NaN();

// The points of one run of a line in one pixel column.
class Column
{
public:
    [[nodiscard]] bool holds(qint64 index) const { return open_ && index_ == index; }

    void take(qint64 index, const TrendPoint &point)
    {
        if (!open_) {
            open_ = true;
            index_ = index;
            firstKey_ = chartKey(point.msecs);
            low_ = point.low;
            high_ = point.high;
        }
        low_ = std::min(low_, point.low);
        high_ = std::max(high_, point.high);
        lastKey_ = chartKey(point.msecs);
        last_ = point.value;
    }

    // From where the line stands, the column's span is travelled once, by the shorter way
    // that ends at its last value: inside one pixel the order of the readings cannot be
    // seen, a long stroke drawn twice costs twice.
    void flushInto(QList<DrawnPoint> &drawn)
    {
        if (!open_)
            return;
        open_ = false;
        const double from = drawn.isEmpty() ? Break : drawn.last().value;
        const auto way = [&](double first, double second) {
            return (std::isnan(from) ? 0 : std::abs(from - first)) + std::abs(last_ - second);
        };
        const bool upwards = way(low_, high_) <= way(high_, low_);
        drawn.append({firstKey_, upwards ? low_ : high_});
        if (high_ != low_)
            drawn.append({firstKey_, upwards ? high_ : low_});
        if (lastKey_ != firstKey_ || last_ != drawn.last().value)
            drawn.append({lastKey_, last_});
    }

private:
    bool open_ = false;
    qint64 index_ = 0;
    double firstKey_ = 0;
    double lastKey_ = 0;
    double low_ = 0;
    double high_ = 0;
    double last_ = 0;
};

} // namespace

QList<DrawnPoint> pixelColumns(const TrendLine &line, double from, double to, int columns)
{
    QList<DrawnPoint> drawn;
    if (line.isEmpty() || columns <= 0 || !(to > from))
        return drawn;
    const double width = (to - from) / columns;
    const qsizetype begin = std::max<qsizetype>(0, line.firstFrom(qint64(std::ceil(from))) - 1);
    const qsizetype end = std::min(line.size(), line.firstFrom(qint64(std::floor(to)) + 1) + 1);
    Column column;
    for (qsizetype index = begin; index < end; ++index) {
        const TrendPoint &point = line.at(index);
        if (point.gap()) {
            column.flushInto(drawn);
            drawn.append({chartKey(point.msecs), Break});
            continue;
        }
        const auto pixel = qint64(std::floor((double(point.msecs) - from) / width));
        if (!column.holds(pixel))
            column.flushInto(drawn);
        column.take(pixel, point);
    }
    column.flushInto(drawn);
    return drawn;
}
