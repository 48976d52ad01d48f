// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class TrendLine;

// A point of a line as the chart draws it: seconds since the epoch, and the value (NaN for a
// break).
struct DrawnPoint {
    double key;
    double value;
};

// The chart's time axis counts seconds since the epoch.
[[nodiscard]] inline double chartKey(qint64 msecs)
{
    return double(msecs) / 1000.0;
}

// What a line shows in a chart whose time axis runs from `from` to `to` (msecs since the
// epoch) over `columns` pixel columns: in each column where more than one point falls, the
// line comes in, spans the lowest to the highest value of the column once and leaves at the
// last value, so that at most four points a column are drawn however many readings lie
// behind them. A step line (a digital input) keeps its level: the last value of a column
// holds until the next. Every break stays a break, and the line runs on to the points just
// outside the range, so that it enters and leaves at the edges.
[[nodiscard]] QList<DrawnPoint> pixelColumns(const TrendLine &line, double from, double to, int columns);
