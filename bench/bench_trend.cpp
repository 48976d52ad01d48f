// SPDX-License-Identifier: GPL-3.0-or-later
// Which plotting library the trend window draws with: Qt Charts against QCustomPlot, each
// with 16 lines of an hour of readings at 5 a second (18000 points a line), in a visible
// 1000×600 chart that shows the last 10 minutes, and then the whole hour.
//
// For each library and span it prints
// - append + redraw: one reading per line added and the chart redrawn through the event
//   loop, timed from the append to the end of the paint (median and 95th percentile);
// - trending CPU: readings coming 5 times a second for the time given (20 s by default),
//   each followed by the library's own way of asking for a redraw, as the process CPU time
//   over the wall time, in percent of one core.
// Then the same trending CPU of the trend window itself at its own size (a chart of about
// 1020×600), fed the same readings, which redraws at most once per pixel the lines move.
//
// Both libraries draw antialiased lines without markers, as the window does, on a date-time
// axis that follows the latest reading. Run with QT_QPA_PLATFORM=offscreen: the paint is a
// real raster paint into the window's backing store.

#include "app/appfont.h"
#include "bench/benchsupport.h"
#include "trend/trendwindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineSeries>
#include <QTimer>
#include <QValueAxis>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int Lines = 16;
constexpr int PerSecond = 5;
constexpr auto Tick = 200ms;
constexpr qint64 Prefill = 3600 * PerSecond;
constexpr int TimedTicks = 300;
constexpr auto TimedAtMost = 30s; // a slow library gets fewer ticks
constexpr QSize ChartSize{1000, 600};
constexpr int YRange = 12; // every line stays within 0 … 12

struct Span {
    const char *name;
    int seconds;
    const char *windowSpan; // as the window's span box names it
};
const Span Spans[] = {{"10 min", 600, "10 分钟"}, {"1 h", 3600, "1 小时"}};

const qint64 Start = QDateTime(QDate(2026, 1, 5), QTime(8, 0)).toMSecsSinceEpoch();

[[nodiscard]] qint64 msecsAt(qint64 index)
{
    return Start + index * 1000 / PerSecond;
}

// A slow wave of its own period per line, with a little noise, as a drifting input shows.
[[nodiscard]] double reading(int line, qint64 index)
{
    const double seconds = double(index) / PerSecond;
    const double period = 60.0 + 37.0 * line;
    const auto noise = double((index * 2654435761u + unsigned(line) * 40503u) % 1000u) / 1000.0 - 0.5;
    return 1.5 + 0.55 * line + 1.2 * std::sin(2 * std::numbers::pi * seconds / period) + 0.3 * noise;
}

// A chart of Lines lines, filled with Prefill readings, showing the span that ends at the
// latest reading.
class TrendChart
{
public:
    virtual ~TrendChart() = default;
    [[nodiscard]] virtual QWidget &window() = 0;
    // The widget whose paint is the redraw.
    [[nodiscard]] virtual QWidget &painted() = 0;
    // Adds reading index to every line and moves the axis to end at it.
    virtual void append(qint64 index) = 0;
    // What a window does after appending to have the chart drawn again.
    virtual void requestRedraw() = 0;
};

class QtChartsTrend : public TrendChart
{
public:
    explicit QtChartsTrend(const Span &span) : span_(qint64(span.seconds) * 1000)
    {
        auto *chart = new QChart;
        chart->legend()->hide();
        chart->setAnimationOptions(QChart::NoAnimation);
        time_ = new QDateTimeAxis;
        time_->setFormat(QStringLiteral("HH:mm:ss"));
        auto *values = new QValueAxis;
        values->setRange(0, YRange);
        chart->addAxis(time_, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        for (int line = 0; line < Lines; ++line) {
            auto *series = new QLineSeries;
            QList<QPointF> points;
            points.reserve(Prefill);
            for (qint64 index = 0; index < Prefill; ++index)
                points.append(QPointF(double(msecsAt(index)), reading(line, index)));
            series->replace(points);
            chart->addSeries(series);
            series->attachAxis(time_);
            series->attachAxis(values);
            series_.push_back(series);
        }
        view_.setChart(chart);
        view_.setRenderHint(QPainter::Antialiasing);
        view_.resize(ChartSize);
        follow(Prefill - 1);
    }

    QWidget &window() override { return view_; }
    QWidget &painted() override { return *view_.viewport(); }

    void append(qint64 index) override
    {
        for (int line = 0; line < Lines; ++line)
            series_[size_t(line)]->append(double(msecsAt(index)), reading(line, index));
        follow(index);
    }

    // The scene asks for its own redraw when a series or an axis changes.
    void requestRedraw() override {}

private:
    void follow(qint64 index)
    {
        const qint64 last = msecsAt(index);
        time_->setRange(QDateTime::fromMSecsSinceEpoch(last - span_), QDateTime::fromMSecsSinceEpoch(last));
    }

    qint64 span_;
    QChartView view_;
    QDateTimeAxis *time_ = nullptr;
    std::vector<QLineSeries *> series_;
};

class CustomPlotTrend : public TrendChart
{
public:
    explicit CustomPlotTrend(const Span &span) : span_(span.seconds)
    {
        auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
        ticker->setDateTimeFormat(QStringLiteral("HH:mm:ss"));
        plot_.xAxis->setTicker(ticker);
        plot_.yAxis->setRange(0, YRange);
        for (int line = 0; line < Lines; ++line) {
            QCPGraph *graph = plot_.addGraph();
            QVector<double> keys;
            QVector<double> values;
            keys.reserve(Prefill);
            values.reserve(Prefill);
            for (qint64 index = 0; index < Prefill; ++index) {
                keys.append(double(msecsAt(index)) / 1000);
                values.append(reading(line, index));
            }
            graph->setData(keys, values, true);
        }
        plot_.resize(ChartSize);
        follow(Prefill - 1);
    }

    QWidget &window() override { return plot_; }
    QWidget &painted() override { return plot_; }

    void append(qint64 index) override
    {
        const double key = double(msecsAt(index)) / 1000;
        for (int line = 0; line < Lines; ++line)
            plot_.graph(line)->addData(key, reading(line, index));
        follow(index);
    }

    // One replot, in the next turn of the event loop, however many changes came before.
    void requestRedraw() override { plot_.replot(QCustomPlot::rpQueuedReplot); }

private:
    void follow(qint64 index)
    {
        const double last = double(msecsAt(index)) / 1000;
        plot_.xAxis->setRange(last - span_, last);
    }

    double span_;
    QCustomPlot plot_;
};

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    [[nodiscard]] int paints() const { return paints_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return QObject::eventFilter(watched, event);
    }

private:
    int paints_ = 0;
};

// Runs the event loop until the widget has been painted and nothing more is drawn.
void runUntilPainted(const PaintCounter &counter)
{
    const int before = counter.paints();
    QElapsedTimer limit;
    limit.start();
    while (counter.paints() == before && limit.elapsed() < 10000)
        QCoreApplication::processEvents();
    int seen = 0;
    do {
        seen = counter.paints();
        QCoreApplication::processEvents();
    } while (counter.paints() != seen);
}

[[nodiscard]] double percentile(std::vector<double> sorted, double fraction)
{
    std::sort(sorted.begin(), sorted.end());
    const auto at = size_t(std::lround(fraction * double(sorted.size() - 1)));
    return sorted[at];
}

struct Figures {
    std::vector<double> timesMs; // of each append + redraw
    double cpuPercent;
    int trendTicks;
    int trendPaints;
};

// Shows the chart, times append + redraw when timed, then trends for the time given.
Figures measure(TrendChart &chart, bool timed, std::chrono::seconds trending)
{
    PaintCounter counter(chart.painted());
    chart.window().show();
    runUntilPainted(counter);

    qint64 next = Prefill;
    std::vector<double> times;
    QElapsedTimer timing;
    timing.start();
    while (timed && int(times.size()) < TimedTicks && std::chrono::milliseconds(timing.elapsed()) < TimedAtMost) {
        QElapsedTimer timer;
        timer.start();
        chart.append(next++);
        chart.requestRedraw();
        runUntilPainted(counter);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    QTimer readings;
    int ticks = 0;
    QObject::connect(&readings, &QTimer::timeout, [&] {
        chart.append(next++);
        chart.requestRedraw();
        ++ticks;
    });
    const int paintsBefore = counter.paints();
    QElapsedTimer wall;
    const double cpuBefore = Bench::cpuSeconds();
    wall.start();
    readings.start(Tick);
    Bench::runFor(trending);
    readings.stop();
    const double cpu = Bench::cpuSeconds() - cpuBefore;
    const double cpuPercent = 100.0 * cpu / (double(wall.nsecsElapsed()) / 1e9);
    chart.window().hide();
    return {times, cpuPercent, ticks, counter.paints() - paintsBefore};
}

template<typename Chart>
void run(const char *name, bool timed, std::chrono::seconds trending)
{
    for (const Span &span : Spans) {
        Chart chart(span);
        const Figures figures = measure(chart, timed, trending);
        std::printf("%-12s %-6s  ", name, span.name);
        if (timed) {
            std::printf("append + redraw: median %7.2f ms, p95 %7.2f ms (%zu);  ", percentile(figures.timesMs, 0.5),
                        percentile(figures.timesMs, 0.95), figures.timesMs.size());
        }
        std::printf("trending CPU %5.1f %% of a core (%d readings, %d paints)\n", figures.cpuPercent,
                    figures.trendTicks, figures.trendPaints);
        std::fflush(stdout);
    }
}

// The trend window as a panel feeds it: at every reply its readings and the line status
// under the chart. A digital module's sixteen inputs each toggling at every reading,
// sixteen analog inputs drifting, or drifting in volts and then, from SwitchedAt on, in
// milliamps (a range changed: 32 lines on two axes and a mark); measured once the window
// holds the readings of the time given, as a technician sees it after that long.
enum class Inputs { Toggling, Drifting, Switched };
constexpr qint64 SwitchedAt = 300 * PerSecond;

struct WindowRun {
    const char *name;
    Inputs inputs;
    const char *span; // as the window's span box names it
    const char *spanName;
    int heldSeconds;  // of readings before the measurement
};
constexpr auto WindowWarmUp = 5s;
const WindowRun WindowRuns[] = {
    {"16 DI toggling", Inputs::Toggling, "10 分钟", "10 min", 600},
    {"16 DI toggling", Inputs::Toggling, "1 小时", "1 h", 3600},
    {"16 AI drifting", Inputs::Drifting, "10 分钟", "10 min", 3600},
    {"16 AI drifting", Inputs::Drifting, "1 小时", "1 h", 3600},
    {"16 AI V then mA", Inputs::Switched, "10 分钟", "10 min", 600},
};

[[nodiscard]] QList<ReadingChannel> windowChannels(Inputs inputs)
{
    const bool digital = inputs == Inputs::Toggling;
    QList<ReadingChannel> channels;
    for (int line = 0; line < Lines; ++line)
        channels.append({(digital ? QStringLiteral("DI%1") : QStringLiteral("Ch%1")).arg(line), digital});
    return channels;
}

[[nodiscard]] ChannelReadings windowReadings(Inputs inputs, qint64 index)
{
    ChannelReadings readings;
    for (int line = 0; line < Lines; ++line) {
        if (inputs == Inputs::Toggling) {
            const int state = int((index + line) % 2);
            readings.append({QString::number(state), double(state), QString(), quint16(state)});
        } else if (inputs == Inputs::Drifting || index < SwitchedAt) {
            const double value = reading(line, index);
            readings.append({QString::asprintf("%07.4fV", value), value, QStringLiteral("V"), 0});
        } else {
            const double value = 4 + 1.6 * reading(line, index);
            readings.append({QString::asprintf("%06.3fmA", value), value, QStringLiteral("mA"), 0});
        }
    }
    return readings;
}

void runWindow(const WindowRun &run, std::chrono::seconds trending)
{
    TrendWindow window(QStringLiteral("bench"), windowChannels(run.inputs));
    qint64 next = 0;
    const auto reply = [&] {
        window.addReadings(QDateTime::fromMSecsSinceEpoch(msecsAt(next)), windowReadings(run.inputs, next));
        window.showStatus(QStringLiteral("应答 %1 · 无应答 0 · 错误 0 · 0.0 秒前").arg(next + 1), false);
        ++next;
    };
    while (next < qint64(run.heldSeconds) * PerSecond)
        reply();
    window.findChild<QComboBox *>(QStringLiteral("Combo_Span"))->setCurrentText(QString::fromUtf8(run.span));

    // The time the chart takes to draw itself, of every replot.
    auto *plot = window.findChild<QCustomPlot *>(QStringLiteral("Chart_Trend"));
    QElapsedTimer replotting;
    std::vector<double> replotMs;
    QObject::connect(plot, &QCustomPlot::beforeReplot, [&] { replotting.start(); });
    QObject::connect(plot, &QCustomPlot::afterReplot, [&] { replotMs.push_back(double(replotting.nsecsElapsed()) / 1e6); });
    PaintCounter paints(*plot);
    window.show();
    runUntilPainted(paints);

    QTimer replies;
    QObject::connect(&replies, &QTimer::timeout, reply);
    replies.start(Tick);
    Bench::runFor(WindowWarmUp);
    replotMs.clear();
    const int paintsBefore = paints.paints();
    QElapsedTimer wall;
    const double cpuBefore = Bench::cpuSeconds();
    wall.start();
    Bench::runFor(trending);
    const double cpu = Bench::cpuSeconds() - cpuBefore;
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    replies.stop();
    double drawing = 0;
    for (const double ms : replotMs)
        drawing += ms / 1000;
    std::printf("TrendWindow  %-15s %-6s  CPU %5.2f %% of a core; %zu replots, median %.2f ms, %.0f %% of the CPU; "
                "%d paints\n",
                run.name, run.spanName, 100.0 * cpu / seconds,
                replotMs.size(), replotMs.empty() ? 0.0 : percentile(replotMs, 0.5), cpu > 0 ? 100.0 * drawing / cpu : 0.0,
                paints.paints() - paintsBefore);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    const auto trending = std::chrono::seconds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20);
    std::printf("%d lines of %lld readings, one more each every %lld ms, a %dx%d chart; trending %lld s\n", Lines,
                Prefill, qint64(Tick.count()), ChartSize.width(), ChartSize.height(), qint64(trending.count()));
    run<QtChartsTrend>("Qt Charts", true, trending);
    run<CustomPlotTrend>("QCustomPlot", true, trending);
    std::printf("\nthe trend window, fed as a panel feeds it; CPU over %lld s after a warm-up of %lld s\n",
                qint64(trending.count()), qint64(std::chrono::seconds(WindowWarmUp).count()));
    for (const WindowRun &windowRun : WindowRuns)
        runWindow(windowRun, trending);
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
