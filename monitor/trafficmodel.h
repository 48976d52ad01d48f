// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/traffictap.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>

#include <chrono>
#include <deque>

class QTimer;

// The rows of the traffic monitor: the last frames the ports reported, oldest first, as
// texts a technician reads (time, port, direction, bytes in hex, CRC verdict, summary).
//
// Frames that come in are shown together four times a second rather than one by one: each
// batch repaints the table, and a busy line should cost the window a few repaints a
// second, not one for every frame.
class TrafficModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // 10000 frames: a whole search over the eight rates (2032 queries and their replies),
    // or eight minutes of a panel polling every 100 ms, in two or three megabytes, and
    // still a table that scrolls and saves at once.
    static constexpr int DefaultCapacity = 10000;
    static constexpr std::chrono::milliseconds ShowPeriod{250};

    enum Column { TimeColumn, PortColumn, DirectionColumn, BytesColumn, VerdictColumn, SummaryColumn, ColumnCount };

    explicit TrafficModel(int capacity = DefaultCapacity, QObject *parent = nullptr);

    // A frame from the tap, shown by the next showIncoming(); while paused only counted.
    void add(const TrafficFrame &frame);
    // What came in since the last call becomes rows; the oldest beyond the capacity go.
    // The ShowTimer calls it.
    void showIncoming();

    // Frames that come while paused are counted as missed, not kept.
    void setPaused(bool paused);
    [[nodiscard]] bool paused() const { return paused_; }
    [[nodiscard]] int missed() const { return missed_; }
    // Empties the table and forgets what is waiting and what was missed.
    void clear();
    [[nodiscard]] int capacity() const { return capacity_; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Rows came or went, or pause or the count of missed frames changed.
    void statusChanged();

private:
    void arm();

    const int capacity_;
    std::deque<TrafficFrame> rows_;
    QList<TrafficFrame> incoming_;
    QTimer *showTimer_;
    QFont bytesFont_;
    bool paused_ = false;
    int missed_ = 0;
    bool changed_ = false; // something for the next showIncoming() to tell
};
