// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cmath>
#include <deque>
#include <iterator>

// One point of a channel's trend: from when, and the numbers it stands for. A reading is a
// point of its own (its number the value, the low and the high); older readings are folded
// into one point per second of a line, with the last number of that second as the value and
// the lowest and the highest beside it. A break in the line is a point whose numbers are NaN.
struct TrendPoint {
    qint64 msecs; // since the epoch: the reading, or the first reading folded into it
    double value;
    double low;
    double high;

    [[nodiscard]] bool gap() const { return std::isnan(value); }
};

// A channel's points, oldest first: those folded per second, then every reading since.
// Never two breaks in a row, never a break first.
class TrendLine
{
public:
    // A reading; NaN breaks the line.
    void put(qint64 msecs, double value);
    // Readings from before the time given are folded, per second of one unbroken run.
    void foldBefore(qint64 msecs);
    // Points from before the time given go; a break is never left first.
    void dropBefore(qint64 msecs);

    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TrendPoint;
        using difference_type = qsizetype;
        using pointer = const TrendPoint *;
        using reference = const TrendPoint &;

        Iterator(const TrendLine &line, qsizetype index) : line_(&line), index_(index) {}
        reference operator*() const { return line_->at(index_); }
        pointer operator->() const { return &line_->at(index_); }
        Iterator &operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator &other) const = default;

    private:
        const TrendLine *line_;
        qsizetype index_;
    };

    [[nodiscard]] Iterator begin() const { return {*this, 0}; }
    [[nodiscard]] Iterator end() const { return {*this, size()}; }
    [[nodiscard]] qsizetype size() const { return qsizetype(folded_.size() + recent_.size()); }
    [[nodiscard]] bool isEmpty() const { return folded_.empty() && recent_.empty(); }
    [[nodiscard]] const TrendPoint &at(qsizetype index) const;
    // The index of the first point from the time given on; size() when there is none.
    [[nodiscard]] qsizetype firstFrom(qint64 msecs) const;

private:
    [[nodiscard]] const TrendPoint *newest() const;
    void dropLeadingBreak();

    std::deque<TrendPoint> folded_;
    std::deque<TrendPoint> recent_;
};
