// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"
#include "trend/trendchannels.h"
#include "trend/trendhistory.h"

#include "kit/titletext.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <utility>

class QComboBox;
class QCPAbstractLegendItem;
class QCPAxis;
class QCPItemLine;
class QCPItemText;
class QCustomPlot;
class QLabel;
class QPushButton;

// "趋势": readings over time, from the moment it is opened. A window of its own beside the
// window that feeds it (a panel, the line view): the feeder's modality does not block it.
//
// What it draws is series: the numbers of one channel of one source (a module) in one unit.
// Each unit has a value axis of its own, named with the unit, on which every series of that
// unit is drawn, whatever its source; each series is named in the legend with its source,
// its channel and its unit, and keeps its channel's colour. A channel whose range is changed
// while the trend runs goes on in a series of the new unit, and the time of the change is
// marked across the chart with the units before and after.
//
// The time axis follows the latest reading over the span chosen in "时间范围" until the
// technician pauses it, zooms it with the wheel or drags it; "继续" follows again with the
// span shown, "复位" with the span chosen. Readings keep coming into the lines meanwhile.
// A click on a legend entry hides or shows that series; each value axis fits what is shown
// on it, and an axis with nothing shown goes.
//
// The chart holds no copy of the readings: before every replot each line gets what the
// pixel columns of the shown time can show of its history (pixelColumns), so that a day of
// readings costs the chart no more than a minute of them.
//
// Feeding it, from any window (all times are the feeder's clock, one clock for all), by
// channel as readings come: addChannel() once per channel shown, then for every poll of its
// source addReading() with the channel's decoded reading, or addGap() where the poll got no
// valid reply. The reading's unit picks the series; the trend keeps the series apart per
// unit and marks the changes by itself.
// A panel gives its channels to the constructor and feeds a whole reply with addReadings().
class TrendWindow : public QWidget
{
    Q_OBJECT

public:
    // Its title, and the text of the entry that opens it on a panel.
    static constexpr TitleText Title{"TrendWindow", QT_TRANSLATE_NOOP("TrendWindow", "趋势")};

    // An empty trend, for a feeder that adds its channels or series ("趋势 - caption").
    explicit TrendWindow(const QString &caption, QWidget *parent = nullptr);
    // A panel's trend: its channels, indexes 0 … n-1, of a source with no name (the title names it).
    TrendWindow(const QString &caption, const QList<ReadingChannel> &channels, QWidget *parent = nullptr);

    // A channel of a source ("2412 @5", a typed name); the index to feed it by. Indexes stay.
    qsizetype addChannel(const QString &source, const ReadingChannel &channel);
    // The channel's reading of a valid reply: its number in its unit; none is a gap.
    void addReading(qsizetype channel, const QDateTime &at, const ChannelReading &reading);
    // A poll of the channel's source that got no valid reply.
    void addGap(qsizetype channel, const QDateTime &at);

    // A panel's reply: one reading per channel, in channel order; a channel without one is a gap.
    void addReadings(const QDateTime &at, const ChannelReadings &readings);
    // A panel's poll that got no valid reply: a gap in every channel.
    void addMissed(const QDateTime &at);
    // The line under the chart; red while what it says is stale.
    void showStatus(const QString &text, bool stale);

    [[nodiscard]] const TrendHistory &history() const { return history_; }
    [[nodiscard]] const TrendChannels &channels() const { return channels_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct UnitAxis {
        QString unit;
        QCPAxis *axis;
    };
    struct ChangeMark {
        QCPItemLine *line;
        QCPItemText *text;
    };

    void buildWindow();
    void fed();
    void addNewGraphs();
    [[nodiscard]] QCPAxis *axisOf(const QString &unit);
    [[nodiscard]] QColor colourOf(const TrendSeriesKey &key);
    void Combo_Span_Change();
    void pauseOrResume();
    void resetView();
    void legendClicked(QCPAbstractLegendItem *item);
    void drawShownTime();
    void markUnitChanges();
    [[nodiscard]] ChangeMark &changeMark(qsizetype index);
    void follow(bool on);
    void setTimeRange(double lower, double upper);
    void scheduleRedraw();
    void redraw();
    void fitToShown();
    void wrapLegend();
    [[nodiscard]] double chosenSpan() const;
    [[nodiscard]] double latestKey() const;

    TrendHistory history_;
    TrendChannels channels_{history_};
    QList<UnitAxis> unitAxes_;                     // in the order the units came
    QList<std::pair<QString, QString>> coloured_; // source and channel, in the order they got their colours
    QList<ChangeMark> changeMarks_;                 // as many as were ever shown at once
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
