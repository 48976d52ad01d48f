// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendwindow.h"

#include "kit/windowentries.h"
#include "trend/columngraph.h"
#include "trend/pixelcolumns.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Draws channel readings as lines on a QCustomPlot chart. Readings go into history_, and
// takeNewPoints copies the new points into the graphs, even while the view is paused or hidden.
// While following_ is set, scheduleRedraw then starts a single-shot timer, and redraw moves the
// time axis to the newest time and replots. Every replot first runs fitToShown, which sets the
// value axis and the time labels. The axis itself holds the span shown, and code here moves it
// through setTimeRange, so a rangeChanged signal that gets out means the user moved it.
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
// An index into Spans, and so into Combo_Span, which is filled in the same order: row 2 is ten
// minutes.
constexpr int DefaultSpan = 2;

// Time labels as fine as the span shown needs.
struct TimeFormat {
    double upToSeconds;
    const char *format;
};
// Sorted by rising limit, as fitToShown takes the first row that fits, and the infinite last limit
// makes sure one does. A span of 1800 s still shows seconds, 3600 s shows HH:mm, and 24 hours adds
// the date.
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

constexpr QSize ChartLeastSize(480, 240);

// A flat line sits in the middle of this much value range; every range gets this margin.
constexpr double FlatRange = 1.0;
// Added at both ends: values from 2 to 4 give an axis from 1.9 to 4.1.
constexpr double RangeMargin = 0.05;

// Where a change of unit is marked: a dashed line across the chart, its units at the top.
const QColor ChangeColour(0x50, 0x50, 0x50);
const QColor ChangeBackground(255, 255, 255, 220);

[[nodiscard]] QString seriesName(const TrendSeriesKey &key)
{
    const QString channel = key.source.isEmpty() ? key.channel : QStringLiteral("%1 · %2").arg(key.source, key.channel);
    return key.unit.isEmpty() ? channel : QStringLiteral("%1 (%2)").arg(channel, key.unit);
}

[[nodiscard]] QString changeText(const UnitChange &change)
{
    const QString units = QStringLiteral("%1 → %2").arg(change.from, change.to);
    return change.source.isEmpty() ? units : QStringLiteral("%1: %2").arg(change.source, units);
}

} // namespace

TrendWindow::TrendWindow(const QString &caption, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , redrawTimer_(this)
{
    setObjectName(QStringLiteral("TrendWindow"));
    setWindowTitle(QStringLiteral("%1 - %2").arg(QString(Title), caption));
    // Its feeder's close ends it; it never keeps the program running by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildWindow();
    WindowEntries::attach(*this, Title);
    redrawTimer_.setObjectName(QStringLiteral("RedrawTimer"));
    redrawTimer_.setSingleShot(true);
    connect(&redrawTimer_, &QTimer::timeout, this, &TrendWindow::redraw);
    sinceRedraw_.start();
    const double now = chartKey(QDateTime::currentMSecsSinceEpoch());
    setTimeRange(now - chosenSpan(), now);
}

TrendWindow::TrendWindow(const QString &caption, const QList<ReadingChannel> &channels, QWidget *parent)
    : TrendWindow(caption, parent)
{
    for (const ReadingChannel &channel : channels)
        addChannel(QString(), channel);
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
    // Its own least size, not its legend's: a legend of many lines wraps into columns
    // (wrapLegend) instead of making the window taller than the screen.
    Chart_Trend->setMinimumSize(ChartLeastSize);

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
        markUnitChanges();
        fitToShown();
        wrapLegend();
    });
    // The lines were drawn for the plot's width before the replot laid it out: a new width
    // (the window was resized) draws them again at the new one.
    connect(Chart_Trend, &QCustomPlot::afterReplot, this, [this] {
        if (isVisible() && Chart_Trend->axisRect()->width() != drawnColumns_)
            Chart_Trend->replot(QCustomPlot::rpQueuedReplot);
    });
}

qsizetype TrendWindow::addChannel(const QString &source, const ReadingChannel &channel)
{
    return channels_.add(source, channel);
}

void TrendWindow::addReading(qsizetype channel, const QDateTime &at, const ChannelReading &reading)
{
    channels_.read(channel, at, reading);
    fed();
}

void TrendWindow::addGap(qsizetype channel, const QDateTime &at)
{
    channels_.gap(channel, at);
    fed();
}

void TrendWindow::addReadings(const QDateTime &at, const ChannelReadings &readings)
{
    for (qsizetype channel = 0; channel < channels_.count(); ++channel) {
        if (channel < readings.size())
            channels_.read(channel, at, readings.at(channel));
        else
            channels_.gap(channel, at);
    }
    fed();
}

void TrendWindow::addMissed(const QDateTime &at)
{
    for (qsizetype channel = 0; channel < channels_.count(); ++channel)
        channels_.gap(channel, at);
    fed();
}

// A series a channel began (its first number, a new unit) gets its line; the lines follow.
void TrendWindow::fed()
{
    addNewGraphs();
    if (following_)
        scheduleRedraw();
}

void TrendWindow::addNewGraphs()
{
    for (qsizetype series = Chart_Trend->graphCount(); series < history_.seriesCount(); ++series) {
        const TrendSeriesKey &key = history_.key(series);
        auto *graph = new ColumnGraph(Chart_Trend->xAxis, axisOf(key.unit));
        graph->setName(seriesName(key));
        graph->setPen(QPen(colourOf(key), 1));
        graph->setLineStyle(history_.digital(series) ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
    }
}

// The first unit on the left, the next on the right, and so on outwards.
QCPAxis *TrendWindow::axisOf(const QString &unit)
{
    const auto known =
        std::find_if(unitAxes_.cbegin(), unitAxes_.cend(), [&](const UnitAxis &row) { return row.unit == unit; });
    if (known != unitAxes_.cend())
        return known->axis;
    QCPAxisRect *rect = Chart_Trend->axisRect();
    const auto side = unitAxes_.size() % 2 == 0 ? QCPAxis::atLeft : QCPAxis::atRight;
    const auto onSide = int(unitAxes_.size() / 2);
    QCPAxis *axis = onSide < rect->axisCount(side) ? rect->axis(side, onSide) : rect->addAxis(side);
    // A unit's name, and for the inputs that have none their two states.
    axis->setLabel(unit.isEmpty() ? QStringLiteral("0/1") : unit);
    axis->setVisible(true);
    unitAxes_.append({unit, axis});
    return axis;
}

// A channel keeps its colour in every unit it is read in.
QColor TrendWindow::colourOf(const TrendSeriesKey &key)
{
    const std::pair<QString, QString> channel{key.source, key.channel};
    qsizetype index = coloured_.indexOf(channel);
    if (index < 0) {
        index = coloured_.size();
        coloured_.append(channel);
    }
    return QColor(LineColours.at(size_t(index) % LineColours.size()));
}

void TrendWindow::showStatus(const QString &text, bool stale)
{
    QPalette palette = Label_Status->palette();
    // The normal colour comes from the window's palette, as the label's own may still be red from
    // an earlier call.
    palette.setColor(QPalette::WindowText, stale ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    Label_Status->setPalette(palette);
    Label_Status->setText(text);
}

void TrendWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Requests made while the window was hidden were ignored, so the points that came meanwhile
    // get drawn from here.
    scheduleRedraw();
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

// Each time a unit changed within the shown time gets a mark, its text beside it where the
// chart has room, else before it; the changes of one time share one, one line each.
void TrendWindow::markUnitChanges()
{
    const QCPRange time = Chart_Trend->xAxis->range();
    QList<std::pair<qint64, QString>> shown;
    for (const UnitChange &change : history_.unitChanges()) {
        if (!time.contains(chartKey(change.msecs)))
            continue;
        if (!shown.isEmpty() && shown.last().first == change.msecs)
            shown.last().second += u'\n' + changeText(change);
        else
            shown.append({change.msecs, changeText(change)});
    }
    const int right = Chart_Trend->axisRect()->right();
    for (qsizetype index = 0; index < shown.size(); ++index) {
        const auto &[msecs, text] = shown.at(index);
        const double key = chartKey(msecs);
        const ChangeMark &mark = changeMark(index);
        mark.line->start->setCoords(key, 0);
        mark.line->end->setCoords(key, 1);
        mark.text->position->setCoords(key, 0);
        mark.text->setText(text);
        const QMargins padding = mark.text->padding();
        const int width =
            QFontMetrics(mark.text->font()).boundingRect(QRect(), 0, text).width() + padding.left() + padding.right();
        const bool roomAfter = Chart_Trend->xAxis->coordToPixel(key) + width <= right;
        mark.text->setPositionAlignment((roomAfter ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        mark.line->setVisible(true);
        mark.text->setVisible(true);
    }
    for (qsizetype index = shown.size(); index < changeMarks_.size(); ++index) {
        changeMarks_[index].line->setVisible(false);
        changeMarks_[index].text->setVisible(false);
    }
}

// The mark of that place, made when it is first needed: at a time across the chart's height.
TrendWindow::ChangeMark &TrendWindow::changeMark(qsizetype index)
{
    if (index < changeMarks_.size())
        return changeMarks_[index];
    const auto place = [this](QCPItemPosition *position) {
        position->setAxes(Chart_Trend->xAxis, Chart_Trend->yAxis);
        position->setAxisRect(Chart_Trend->axisRect());
        position->setTypeX(QCPItemPosition::ptPlotCoords);
        position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    };
    auto *line = new QCPItemLine(Chart_Trend);
    place(line->start);
    place(line->end);
    line->setPen(QPen(ChangeColour, 1, Qt::DashLine));
    line->setAntialiased(false); // on whole pixels: a crisp dash, not a grey smear
    line->setSelectable(false);
    auto *text = new QCPItemText(Chart_Trend);
    place(text->position);
    text->setTextAlignment(Qt::AlignLeft);
    text->setColor(ChangeColour);
    text->setBrush(ChangeBackground);
    text->setPadding(QMargins(3, 1, 3, 1));
    text->setSelectable(false);
    changeMarks_.append({line, text});
    return changeMarks_.last();
}

void TrendWindow::Combo_Span_Change()
{
    // The right edge stays and the left one moves: a view ending at 12:00 shows 11:00 to 12:00
    // once an hour is chosen. following_ is not touched, so a paused view stays paused.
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
    // A click in the legend may miss its entries, and the cast gives null for a null item as well
    // as for one of another type.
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
    // If rangeChanged got through, its connection to follow(false) would pause the view at the
    // first redraw.
    const QSignalBlocker blocker(Chart_Trend->xAxis);
    Chart_Trend->xAxis->setRange(lower, upper);
}

// One redraw for every batch of readings that came meanwhile, none while the view stands
// still or cannot be seen, and none that would move the lines by less than a pixel.
void TrendWindow::scheduleRedraw()
{
    // A timer already running serves this call too, as redraw reads the latest time only when it
    // fires.
    if (!isVisible() || redrawTimer_.isActive())
        return;
    const double pixels = std::max(1, Chart_Trend->axisRect()->width());
    // The time one pixel stands for: 600 s across 900 pixels gives 666 ms. 24 hours gives 96000
    // ms, which the next line cuts to LongestRedrawWait.
    const auto pixelTime = std::chrono::milliseconds(qint64(Chart_Trend->xAxis->range().size() * 1000 / pixels));
    const auto wait = std::min(pixelTime, LongestRedrawWait) - std::chrono::milliseconds(sinceRedraw_.elapsed());
    // Time since the last redraw counts towards the wait: 400 ms into 666 leaves 266, and an
    // overdue redraw starts with 0.
    redrawTimer_.start(std::max(wait, 0ms));
}

void TrendWindow::redraw()
{
    if (following_) {
        const double latest = latestKey();
        // The width is read back from the axis, so a zoomed span survives when following resumes.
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

    // Each unit's axis fits its series shown; the first axis shown carries the grid.
    bool gridded = false;
    for (const UnitAxis &unitAxis : unitAxes_) {
        QCPRange values;
        bool shown = false;
        bool found = false;
        for (int index = 0; index < Chart_Trend->graphCount(); ++index) {
            const QCPGraph *graph = Chart_Trend->graph(index);
            if (graph->valueAxis() != unitAxis.axis || !graph->visible())
                continue;
            shown = true;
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
        unitAxis.axis->setVisible(shown);
        unitAxis.axis->grid()->setVisible(shown && !gridded);
        gridded = gridded || shown;
        if (!found)
            continue;
        if (values.size() <= 0)
            values = QCPRange(values.center() - FlatRange / 2, values.center() + FlatRange / 2);
        const double margin = values.size() * RangeMargin;
        unitAxis.axis->setRange(values.lower - margin, values.upper + margin);
    }
}

// The legend's entries in as many columns as the chart's height needs: however many lines
// a window feeds it, the legend does not make the window taller.
void TrendWindow::wrapLegend()
{
    QCPLegend *legend = Chart_Trend->legend;
    if (legend->itemCount() == 0)
        return;
    const int entry = legend->item(0)->minimumOuterSizeHint().height() + legend->rowSpacing();
    const int room = Chart_Trend->height() - legend->margins().top() - legend->margins().bottom() + legend->rowSpacing();
    const int rows = std::max(1, room / std::max(1, entry));
    if (legend->wrap() == rows)
        return;
    legend->setWrap(rows);
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
}

double TrendWindow::chosenSpan() const
{
    // currentIndex is -1 when nothing is selected, and the clamp turns that into the first row.
    const int row = std::clamp(Combo_Span->currentIndex(), 0, int(Spans.size()) - 1);
    return double(Spans.at(size_t(row)).span.count());
}

double TrendWindow::latestKey() const
{
    const std::optional<qint64> latest = history_.latest();
    return latest ? chartKey(*latest) : Chart_Trend->xAxis->range().upper;
}
