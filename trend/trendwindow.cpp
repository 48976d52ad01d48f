// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendwindow.h"

#include "kit/windowentries.h"
#include "trend/columngraph.h"
#include "trend/pixelcolumns.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <limits>

namespace {

using namespace std::chrono_literals;

struct SpanRow {
    const char *text; // translated where it is offered
    std::chrono::seconds span;
};
const std::array<SpanRow, 7> Spans{{
    {QT_TRANSLATE_NOOP("TrendWindow", "1 分钟"), 1min},
    {QT_TRANSLATE_NOOP("TrendWindow", "5 分钟"), 5min},
    {QT_TRANSLATE_NOOP("TrendWindow", "10 分钟"), 10min},
    {QT_TRANSLATE_NOOP("TrendWindow", "30 分钟"), 30min},
    {QT_TRANSLATE_NOOP("TrendWindow", "1 小时"), 1h},
    {QT_TRANSLATE_NOOP("TrendWindow", "6 小时"), 6h},
    {QT_TRANSLATE_NOOP("TrendWindow", "24 小时"), 24h},
}};
constexpr int DefaultSpan = 2;

// Time labels as fine as the span shown needs.
struct TimeFormat {
    double upToSeconds;
    const char *format;
};
constexpr std::array<TimeFormat, 3> TimeFormats{{
    {30 * 60, "HH:mm:ss"},
    {6 * 3600, "HH:mm"},
    {std::numeric_limits<double>::infinity(), "MM-dd HH:mm"},
}};

// Sixteen lines told apart at a glance, the first eight the most distinct.
constexpr std::array<QRgb, 16> LineColours{
    0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0xe377c2, 0x17becf,
    0x7f7f7f, 0xbcbd22, 0x393b79, 0xad494a, 0x637939, 0x8c6d31, 0x7b4173, 0x3182bd,
};
const QColor HiddenText(0xa0, 0xa0, 0xa0);

// A redraw moves the lines by at least a pixel, and comes at least once a second.
constexpr std::chrono::milliseconds LongestRedrawWait = 1s;

// A flat line sits in the middle of this much value range; every range gets this margin.
constexpr double FlatRange = 1.0;
constexpr double RangeMargin = 0.05;

[[nodiscard]] QString seriesName(const ReadingChannel &channel, const QString &unit)
{
    return unit.isEmpty() ? channel.name : QStringLiteral("%1 (%2)").arg(channel.name, unit);
}

} // namespace

TrendWindow::TrendWindow(const QString &caption, const QList<ReadingChannel> &channels, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , channels_(channels)
    , history_(channels.size())
    , redrawTimer_(this)
{
    setObjectName(QStringLiteral("TrendWindow"));
    setWindowTitle(QStringLiteral("%1 - %2").arg(QString(Title), caption));
    // Its panel's close ends it; it never keeps the program running by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildWindow();
    addGraphs();
    WindowEntries::attach(*this, Title);
    redrawTimer_.setObjectName(QStringLiteral("RedrawTimer"));
    redrawTimer_.setSingleShot(true);
    connect(&redrawTimer_, &QTimer::timeout, this, &TrendWindow::redraw);
    sinceRedraw_.start();
}

void TrendWindow::buildWindow()
{
    auto *spanLabel = new QLabel(tr("时间范围"), this);
    Combo_Span = new QComboBox(this);
    Command_Pause = new QPushButton(tr("暂停"), this);
    Command_Reset = new QPushButton(tr("复位"), this);
    Chart_Trend = new QCustomPlot(this);
    Label_Status = new QLabel(this);
    Combo_Span->setObjectName(QStringLiteral("Combo_Span"));
    Command_Pause->setObjectName(QStringLiteral("Command_Pause"));
    Command_Reset->setObjectName(QStringLiteral("Command_Reset"));
    Chart_Trend->setObjectName(QStringLiteral("Chart_Trend"));
    Label_Status->setObjectName(QStringLiteral("Label_Status"));

    for (const SpanRow &row : Spans)
        Combo_Span->addItem(tr(row.text));
    Combo_Span->setCurrentIndex(DefaultSpan);
    spanLabel->setBuddy(Combo_Span);
    Command_Pause->setToolTip(tr("冻结画面；读数照常记录"));
    Command_Reset->setToolTip(tr("回到所选时间范围并跟随最新读数"));
    Chart_Trend->setToolTip(tr("滚轮缩放，拖动平移，点击图例显示或隐藏通道"));
    Label_Status->setTextFormat(Qt::PlainText);

    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat(QString::fromLatin1(TimeFormats.front().format));
    ticker->setTickCount(8);
    Chart_Trend->xAxis->setTicker(ticker);
    Chart_Trend->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    Chart_Trend->axisRect()->setRangeDrag(Qt::Horizontal);
    Chart_Trend->axisRect()->setRangeZoom(Qt::Horizontal);
    Chart_Trend->setNoAntialiasingOnDrag(true);

    // The legend beside the lines, at the top, never over them.
    QCPLegend *legend = Chart_Trend->legend;
    legend->setVisible(true);
    legend->setSelectableParts(QCPLegend::spItems);
    legend->setBorderPen(Qt::NoPen);
    Chart_Trend->axisRect()->insetLayout()->take(legend);
    auto *side = new QCPLayoutGrid;
    Chart_Trend->plotLayout()->addElement(0, 1, side);
    Chart_Trend->plotLayout()->setColumnStretchFactor(1, 0.001);
    side->addElement(0, 0, legend);
    side->addElement(1, 0, new QCPLayoutElement(Chart_Trend));
    side->setRowStretchFactor(0, 0.001);

    auto *tools = new QHBoxLayout;
    tools->addWidget(spanLabel);
    tools->addWidget(Combo_Span);
    tools->addSpacing(12);
    tools->addWidget(Command_Pause);
    tools->addWidget(Command_Reset);
    tools->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(Chart_Trend, 1);
    layout->addWidget(Label_Status);
    resize(1040, 680);

    connect(Combo_Span, &QComboBox::currentIndexChanged, this, &TrendWindow::Combo_Span_Change);
    connect(Command_Pause, &QPushButton::clicked, this, &TrendWindow::pauseOrResume);
    connect(Command_Reset, &QPushButton::clicked, this, &TrendWindow::resetView);
    connect(Chart_Trend, &QCustomPlot::legendClick, this,
            [this](QCPLegend *, QCPAbstractLegendItem *item, QMouseEvent *) { legendClicked(item); });
    // Only the wheel and the mouse move the axis while its signals are not blocked.
    connect(Chart_Trend->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, [this] { follow(false); });
    connect(Chart_Trend, &QCustomPlot::beforeReplot, this, [this] {
        drawShownTime();
        fitToShown();
    });
    // The lines were drawn for the plot's width before the replot laid it out: a new width
    // (the window was resized) draws them again at the new one.
    connect(Chart_Trend, &QCustomPlot::afterReplot, this, [this] {
        if (isVisible() && Chart_Trend->axisRect()->width() != drawnColumns_)
            Chart_Trend->replot(QCustomPlot::rpQueuedReplot);
    });
}

void TrendWindow::addGraphs()
{
    for (qsizetype index = 0; index < channels_.size(); ++index) {
        const ReadingChannel &channel = channels_.at(index);
        auto *graph = new ColumnGraph(Chart_Trend->xAxis, Chart_Trend->yAxis);
        graph->setName(seriesName(channel, QString()));
        graph->setPen(QPen(QColor(LineColours.at(size_t(index) % LineColours.size())), 1));
        graph->setLineStyle(channel.digital ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
    }
    const double now = chartKey(QDateTime::currentMSecsSinceEpoch());
    setTimeRange(now - chosenSpan(), now);
}

void TrendWindow::addReadings(const QDateTime &at, const ChannelReadings &readings)
{
    history_.add(at, readings);
    nameLines();
    if (following_)
        scheduleRedraw();
}

void TrendWindow::addMissed(const QDateTime &at)
{
    history_.missed(at);
    if (following_)
        scheduleRedraw();
}

void TrendWindow::showStatus(const QString &text, bool stale)
{
    QPalette palette = Label_Status->palette();
    palette.setColor(QPalette::WindowText, stale ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    Label_Status->setPalette(palette);
    Label_Status->setText(text);
}

void TrendWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleRedraw();
}

// Each line is named with the unit of its channel's last reading.
void TrendWindow::nameLines()
{
    for (qsizetype index = 0; index < channels_.size(); ++index) {
        QCPGraph *graph = Chart_Trend->graph(int(index));
        const QString name = seriesName(channels_.at(index), history_.unit(index));
        if (graph->name() != name)
            graph->setName(name);
    }
}

// The lines shown get what a pixel column can show of the shown time; a hidden one nothing.
void TrendWindow::drawShownTime()
{
    const QCPRange time = Chart_Trend->xAxis->range();
    drawnColumns_ = Chart_Trend->axisRect()->width();
    for (int index = 0; index < Chart_Trend->graphCount(); ++index) {
        QCPGraph *graph = Chart_Trend->graph(index);
        QVector<QCPGraphData> points;
        if (graph->visible()) {
            const QList<DrawnPoint> drawn =
                pixelColumns(history_.points(index), time.lower * 1000, time.upper * 1000, drawnColumns_);
            points.reserve(drawn.size());
            for (const DrawnPoint &point : drawn)
                points.append(QCPGraphData(point.key, point.value));
        }
        graph->data()->set(points, true);
    }
}

void TrendWindow::Combo_Span_Change()
{
    const double upper = Chart_Trend->xAxis->range().upper;
    setTimeRange(upper - chosenSpan(), upper);
    scheduleRedraw();
}

void TrendWindow::pauseOrResume()
{
    follow(!following_);
    if (following_)
        scheduleRedraw();
}

void TrendWindow::resetView()
{
    const double upper = Chart_Trend->xAxis->range().upper;
    setTimeRange(upper - chosenSpan(), upper);
    follow(true);
    scheduleRedraw();
}

void TrendWindow::legendClicked(QCPAbstractLegendItem *item)
{
    auto *entry = qobject_cast<QCPPlottableLegendItem *>(item);
    if (!entry)
        return;
    QCPAbstractPlottable *graph = entry->plottable();
    graph->setVisible(!graph->visible());
    entry->setTextColor(graph->visible() ? QColor(Qt::black) : HiddenText);
    Chart_Trend->replot(QCustomPlot::rpQueuedReplot);
}

void TrendWindow::follow(bool on)
{
    following_ = on;
    Command_Pause->setText(on ? tr("暂停") : tr("继续"));
}

// Moves the time axis without taking it for the technician's zoom.
void TrendWindow::setTimeRange(double lower, double upper)
{
    const QSignalBlocker blocker(Chart_Trend->xAxis);
    Chart_Trend->xAxis->setRange(lower, upper);
}

// One redraw for every batch of readings that came meanwhile, none while the view stands
// still or cannot be seen, and none that would move the lines by less than a pixel.
void TrendWindow::scheduleRedraw()
{
    if (!isVisible() || redrawTimer_.isActive())
        return;
    const double pixels = std::max(1, Chart_Trend->axisRect()->width());
    const auto pixelTime = std::chrono::milliseconds(qint64(Chart_Trend->xAxis->range().size() * 1000 / pixels));
    const auto wait = std::min(pixelTime, LongestRedrawWait) - std::chrono::milliseconds(sinceRedraw_.elapsed());
    redrawTimer_.start(std::max(wait, 0ms));
}

void TrendWindow::redraw()
{
    if (following_) {
        const double latest = latestKey();
        setTimeRange(latest - Chart_Trend->xAxis->range().size(), latest);
    }
    Chart_Trend->replot();
    sinceRedraw_.restart();
}

// Before every replot, whoever asked for it (a reading, the wheel, a drag, the legend), once
// the lines hold the shown time: the value axis fits the shown lines, and the time labels
// the span.
void TrendWindow::fitToShown()
{
    const QCPRange time = Chart_Trend->xAxis->range();
    const auto format = std::find_if(TimeFormats.cbegin(), TimeFormats.cend(),
                                     [&](const TimeFormat &row) { return time.size() <= row.upToSeconds; });
    qSharedPointerCast<QCPAxisTickerDateTime>(Chart_Trend->xAxis->ticker())
        ->setDateTimeFormat(QString::fromLatin1(format->format));

    QCPRange values;
    bool found = false;
    for (int index = 0; index < Chart_Trend->graphCount(); ++index) {
        const QCPGraph *graph = Chart_Trend->graph(index);
        if (!graph->visible())
            continue;
        bool inGraph = false;
        const QCPRange range = graph->getValueRange(inGraph, QCP::sdBoth, time);
        if (!inGraph)
            continue;
        if (found)
            values.expand(range);
        else
            values = range;
        found = true;
    }
    if (!found)
        return;
    if (values.size() <= 0)
        values = QCPRange(values.center() - FlatRange / 2, values.center() + FlatRange / 2);
    const double margin = values.size() * RangeMargin;
    Chart_Trend->yAxis->setRange(values.lower - margin, values.upper + margin);
}

double TrendWindow::chosenSpan() const
{
    const int row = std::clamp(Combo_Span->currentIndex(), 0, int(Spans.size()) - 1);
    return double(Spans.at(size_t(row)).span.count());
}

double TrendWindow::latestKey() const
{
    const std::optional<qint64> latest = history_.latest();
    return latest ? chartKey(*latest) : Chart_Trend->xAxis->range().upper;
}
