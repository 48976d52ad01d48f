// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"
#include "trend/trendhistory.h"

#include "kit/titletext.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QComboBox;
class QCPAbstractLegendItem;
class QCPGraph;
class QCustomPlot;
class QLabel;
class QPushButton;

// "趋势": a module's readings over time, one line per channel, from the moment it is opened.
// A window of its own beside the panel that feeds it: the panel's modality does not block it.
//
// The time axis follows the latest reading over the span chosen in "时间范围" until the
// technician pauses it, zooms it with the wheel or drags it; "继续" follows again with the
// span shown, "复位" with the span chosen. Readings keep coming into the lines meanwhile.
// A click on a legend entry hides or shows that channel; the value axis fits what is shown.
//
// The chart holds no copy of the readings: before every replot each line gets what the
// pixel columns of the shown time can show of its history (pixelColumns), so that a day of
// readings costs the chart no more than a minute of them.
class TrendWindow : public QWidget
{
    Q_OBJECT

public:
    // Its title, and the text of the entry that opens it on a panel.
    static constexpr TitleText Title{"TrendWindow", QT_TRANSLATE_NOOP("TrendWindow", "趋势")};

    TrendWindow(const QString &caption, const QList<ReadingChannel> &channels, QWidget *parent = nullptr);

    // One reading per channel, in channel order.
    void addReadings(const QDateTime &at, const ChannelReadings &readings);
    void addMissed(const QDateTime &at);
    // The line under the chart; red while what it says is stale.
    void showStatus(const QString &text, bool stale);

    [[nodiscard]] const TrendHistory &history() const { return history_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void addGraphs();
    void Combo_Span_Change();
    void pauseOrResume();
    void resetView();
    void legendClicked(QCPAbstractLegendItem *item);
    void nameLines();
    void drawShownTime();
    void follow(bool on);
    void setTimeRange(double lower, double upper);
    void scheduleRedraw();
    void redraw();
    void fitToShown();
    [[nodiscard]] double chosenSpan() const;
    [[nodiscard]] double latestKey() const;

    QList<ReadingChannel> channels_;
    TrendHistory history_;
    int drawnColumns_ = 0; // the pixel columns the lines were last drawn for
    bool following_ = true;
    QTimer redrawTimer_;
    QElapsedTimer sinceRedraw_;

    QCustomPlot *Chart_Trend = nullptr;
    QComboBox *Combo_Span = nullptr;
    QPushButton *Command_Pause = nullptr;
    QPushButton *Command_Reset = nullptr;
    QLabel *Label_Status = nullptr;
};
