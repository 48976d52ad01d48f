// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendwindow.h"
#include "tests/support/screens.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace std::chrono_literals;

const QDateTime Start(QDate(2026, 1, 5), QTime(8, 0));
// Ticks are the tests' unit of time: five a second, so one lasts 200 ms and 3000 of them make ten
// minutes.
constexpr int PerSecond = 5;
// Longer than the longest wait for a redraw: what has not been drawn by then is not coming.
constexpr int NoRedrawMs = 1500;

QDateTime tickTime(int tick)
{
    // Widened before the multiplication, so that a large tick cannot overflow an int. Tick 7 is
    // 1400 ms after Start.
    return Start.addMSecs(qint64(tick) * 1000 / PerSecond);
}

double keyOf(const QDateTime &at)
{
    // The chart's time axis counts in seconds since the epoch as a double, while the history keeps
    // whole milliseconds.
    return double(at.toMSecsSinceEpoch()) / 1000.0;
}

ChannelReading volts(std::optional<double> number)
{
    // Seven characters with four decimals, filled up with zeros: 4.5 becomes "04.5000V" and 12
    // becomes "12.0000V". Without a number the text is empty but the unit stays.
    return {number ? QString::asprintf("%07.4fV", *number) : QString(), number, QStringLiteral("V"), 0};
}

ChannelReading bit(int value)
{
    // A digital input has no unit, which is why its legend entry stays a bare name.
    return {QString::number(value), double(value), QString(), quint16(value)};
}

QList<ReadingChannel> analogChannels(int count)
{
    QList<ReadingChannel> channels;
    for (int index = 0; index < count; ++index)
        channels.append({QStringLiteral("Ch%1").arg(index), false});
    return channels;
}

QCustomPlot &chart(const TrendWindow &window)
{
    // The tests reach the window's parts by object name, so a part renamed in the window has to be
    // renamed here too.
    return *window.findChild<QCustomPlot *>(QStringLiteral("Chart_Trend"));
}

QPushButton &button(const TrendWindow &window, const char *name)
{
    return *window.findChild<QPushButton *>(QString::fromLatin1(name));
}

QComboBox &spanBox(const TrendWindow &window)
{
    return *window.findChild<QComboBox *>(QStringLiteral("Combo_Span"));
}

// Readings of every channel at ticks [from, to), each from value(channel, tick).
void feed(TrendWindow &window, int channels, int from, int to, const std::function<ChannelReading(int, int)> &value)
{
    // The end is left out, so calls can be chained: 0 to 50 and then 50 to 100 feeds no tick
    // twice.
    for (int tick = from; tick < to; ++tick) {
        ChannelReadings readings;
        for (int channel = 0; channel < channels; ++channel)
            readings.append(value(channel, tick));
        window.addReadings(tickTime(tick), readings);
    }
}

// Waits until the time axis ends at the latest reading, as it does once it was redrawn, and
// for whatever replot the chart had queued besides.
[[nodiscard]] bool followsUpTo(const TrendWindow &window, const QDateTime &latest)
{
    // qWaitFor() runs the event loop while it waits, which lets the window redraw, and gives false
    // when its time is up. The comparison is exact, so an axis that ends even one tick early does
    // not count.
    const bool follows = QTest::qWaitFor([&] { return chart(window).xAxis->range().upper == keyOf(latest); });
    QCoreApplication::processEvents();
    return follows;
}

// Whether a line's colour is drawn within two pixels of the value on that axis at the time,
// in a picture of the chart as it is now.
bool drawnNearOn(const QCustomPlot &plot, const QCPAxis &axis, const QImage &picture, const QDateTime &at, double value)
{
    const int x = int(std::lround(plot.xAxis->coordToPixel(keyOf(at))));
    const int y = int(std::lround(axis.coordToPixel(value)));
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor pixel = picture.pixelColor(x + dx, y + dy);
            // The grid and the background are light grey or white; the lines are not.
            if (std::min({pixel.red(), pixel.green(), pixel.blue()}) < 160)
                return true;
        }
    }
    return false;
}

// The same on the first value axis.
bool drawnNear(const QCustomPlot &plot, const QImage &picture, const QDateTime &at, double value)
{
    return drawnNearOn(plot, *plot.yAxis, picture, at, value);
}

QImage pictureOf(QCustomPlot &plot)
{
    return plot.grab().toImage();
}

ChannelReading milliAmps(double number)
{
    return {QString::asprintf("%06.3fmA", number), number, QStringLiteral("mA"), 0};
}

QStringList graphNames(const QCustomPlot &plot)
{
    QStringList names;
    for (int index = 0; index < plot.graphCount(); ++index)
        names << plot.graph(index)->name();
    return names;
}

QStringList legendTexts(const QCustomPlot &plot)
{
    QStringList texts;
    for (int index = 0; index < plot.legend->itemCount(); ++index) {
        if (auto *entry = qobject_cast<QCPPlottableLegendItem *>(plot.legend->item(index)))
            texts << entry->plottable()->name();
    }
    return texts;
}

QList<double> valuesOf(const TrendLine &line)
{
    QList<double> values;
    for (const TrendPoint &point : line)
        values << point.value;
    return values;
}

// The texts of the marks of a change of unit that the chart shows.
QList<const QCPItemText *> shownMarks(const QCustomPlot &plot)
{
    QList<const QCPItemText *> marks;
    for (int index = 0; index < plot.itemCount(); ++index) {
        const auto *text = qobject_cast<const QCPItemText *>(plot.item(index));
        if (text && text->visible())
            marks << text;
    }
    return marks;
}

const QColor ChangeMarkColour(0x50, 0x50, 0x50);

// Whether that colour is drawn within two pixels of the time, at a share of the chart's
// height from its top.
bool drawnOn(const QCustomPlot &plot, const QImage &picture, const QDateTime &at, double share, const QColor &colour)
{
    const int x = int(std::lround(plot.xAxis->coordToPixel(keyOf(at))));
    const QRect rect = plot.axisRect()->rect();
    const int y = rect.top() + int(share * rect.height());
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (picture.pixelColor(x + dx, y + dy) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

// The trend window: its lines, their breaks, following the latest reading, pause, zoom,
// span, legend and status line.
class TestTrendWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The font has to be set before windows are made and drawn,
    // so that the Chinese labels show in the saved picture.
    void initTestCase() { useToolFont(); }

    void opensAsAWindowOfItsOwn()
    {
        // Declared before the window, so it is destroyed after it. The other way round the panel
        // would delete its child, which lives on the stack.
        QWidget panel;
        TrendWindow window(QStringLiteral("QLIX-2412R 地址 1"), analogChannels(8), &panel);
        // A widget with a parent is normally drawn inside it. The parent here only ties the window
        // to the panel, and the panel stays usable while the trend is open.
        QVERIFY(window.isWindow());
        QVERIFY(window.windowFlags().testFlag(Qt::Window));
        QCOMPARE(window.windowModality(), Qt::NonModal);
        QCOMPARE(window.parentWidget(), &panel);
        QCOMPARE(window.windowTitle(), QStringLiteral("趋势 - QLIX-2412R 地址 1"));

        QStringList spans;
        for (int row = 0; row < spanBox(window).count(); ++row)
            spans << spanBox(window).itemText(row);
        QCOMPARE(spans, QStringList({"1 分钟", "5 分钟", "10 分钟", "30 分钟", "1 小时", "6 小时", "24 小时"}));
        QCOMPARE(spanBox(window).currentText(), QStringLiteral("10 分钟"));
        // The axis counts in seconds, so the ten minutes preselected make 600.
        QCOMPARE(chart(window).xAxis->range().size(), 600.0);
        QCOMPARE(button(window, "Command_Pause").text(), QStringLiteral("暂停"));
        QCOMPARE(button(window, "Command_Reset").text(), QStringLiteral("复位"));
        QStringList labels;
        for (const QLabel *label : window.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("时间范围")));
    }

    // A line comes with its channel's first number, named with its unit; a new range's unit
    // is a line of its own beside it.
    void namesEachLineAfterItsChannelAndUnit()
    {
        TrendWindow window(QStringLiteral("QLIX-2418R"), {{"Ch0", false}, {"DI0", true}});
        QCustomPlot &plot = chart(window);
        QCOMPARE(plot.graphCount(), 0);
        window.addReadings(Start, {volts(4.5), bit(1)});
        QCOMPARE(graphNames(plot), QStringList({"Ch0 (V)", "DI0"}));
        // The range was changed to a current one while the trend runs.
        window.addReadings(Start.addSecs(1), {milliAmps(12.0), bit(0)});
        QCOMPARE(graphNames(plot), QStringList({"Ch0 (V)", "DI0", "Ch0 (mA)"}));
        QCOMPARE(plot.graph(2)->pen().color(), plot.graph(0)->pen().color()); // the channel's colour
        QCOMPARE(window.history().points(0).size(), 2); // 4.5 V and the break where the volts end
        QCOMPARE(window.history().points(2).size(), 1); // 12 mA
        QCOMPARE(plot.graph(1)->lineStyle(), QCPGraph::lsStepLeft);
        QCOMPARE(plot.graph(2)->lineStyle(), QCPGraph::lsLine);
    }

    // A reply decoded into fewer readings than the panel has channels loses nothing read.
    void aChannelWithoutAReadingIsAGap()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R"), analogChannels(2));
        window.addReadings(Start, {volts(1.5), volts(2.5)});
        window.addReadings(Start.addSecs(1), {volts(1.75)});
        window.addReadings(Start.addSecs(2), {volts(2.0), volts(3.0), volts(9)});
        QCOMPARE(valuesOf(window.history().points(0)), QList<double>({1.5, 1.75, 2.0}));
        const QList<double> second = valuesOf(window.history().points(1));
        QCOMPARE(second.size(), 3);
        QVERIFY(std::isnan(second.at(1)));
        QCOMPARE(window.history().seriesCount(), 2);
    }

    // A 2412 switched from 0～5V to 4～20mA after a minute: the volts and the milliamps are
    // lines of their own on an axis each, named with their units, and the change is marked
    // where it came; the volts' axis goes once its lines are hidden.
    void aRangeChangeIsTwoSeriesOnTwoAxes()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R 地址 5 (COM1)"), analogChannels(4));
        spanBox(window).setCurrentText(QStringLiteral("5 分钟"));
        constexpr int Change = 120 * PerSecond;
        constexpr int End = 240 * PerSecond;
        const auto reading = [](int channel, int tick) {
            const double wave = std::sin(tick / (40.0 + 15 * channel));
            return tick < Change ? volts(1.0 + channel + 0.3 * wave) : milliAmps(6.0 + 3 * channel + 1.5 * wave);
        };
        feed(window, 4, 0, End, reading);
        window.showStatus(QStringLiteral("应答 %1 · 无应答 0 · 错误 0 · 0.0 秒前").arg(End), false);
        window.show();
        QVERIFY(followsUpTo(window, tickTime(End - 1)));
        QVERIFY(saveScreen(window, QStringLiteral("trend-window-range-change")));

        QCustomPlot &plot = chart(window);
        QCOMPARE(graphNames(plot), QStringList({"Ch0 (V)", "Ch1 (V)", "Ch2 (V)", "Ch3 (V)", "Ch0 (mA)", "Ch1 (mA)",
                                                "Ch2 (mA)", "Ch3 (mA)"}));
        QCOMPARE(legendTexts(plot), graphNames(plot));
        QCPAxis *voltsAxis = plot.graph(0)->valueAxis();
        QCPAxis *milliAmpsAxis = plot.graph(4)->valueAxis();
        QVERIFY(voltsAxis != milliAmpsAxis);
        for (int index = 0; index < 8; ++index)
            QCOMPARE(plot.graph(index)->valueAxis(), index < 4 ? voltsAxis : milliAmpsAxis);
        QCOMPARE(voltsAxis->label(), QStringLiteral("V"));
        QCOMPARE(milliAmpsAxis->label(), QStringLiteral("mA"));
        QVERIFY(voltsAxis->visible());
        QVERIFY(milliAmpsAxis->visible());
        QVERIFY(voltsAxis->axisType() != milliAmpsAxis->axisType()); // one left, one right
        // Each axis fits its own unit's lines.
        QVERIFY(voltsAxis->range().contains(0.75) && voltsAxis->range().contains(4.25));
        QVERIFY(voltsAxis->range().upper < 5);
        QVERIFY(milliAmpsAxis->range().contains(4.5) && milliAmpsAxis->range().contains(16.5));
        QVERIFY(milliAmpsAxis->range().lower > 3);

        // One mark for the four channels, at the first reading in milliamps.
        const QList<const QCPItemText *> marks = shownMarks(plot);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first()->text(), QStringLiteral("V → mA"));
        QCOMPARE(marks.first()->position->key(), keyOf(tickTime(Change)));
        QVERIFY(marks.first()->left->pixelPosition().x() >= plot.xAxis->coordToPixel(keyOf(tickTime(Change))) - 1);
        const QImage picture = pictureOf(plot);
        QVERIFY(drawnOn(plot, picture, tickTime(Change), 0.5, ChangeMarkColour));
        QVERIFY(drawnOn(plot, picture, tickTime(Change), 0.9, ChangeMarkColour));
        QVERIFY(!drawnOn(plot, picture, tickTime(Change - 10 * PerSecond), 0.9, ChangeMarkColour));
        // Each line drawn on its own axis's scale.
        const QDateTime before = tickTime(Change - 30 * PerSecond);
        const QDateTime after = tickTime(Change + 30 * PerSecond);
        QVERIFY(drawnNearOn(plot, *voltsAxis, picture, before, *reading(0, Change - 30 * PerSecond).number));
        QVERIFY(drawnNearOn(plot, *milliAmpsAxis, picture, after, *reading(3, Change + 30 * PerSecond).number));

        // The volts hidden from the legend: their axis goes, the milliamps' stays.
        for (int entry = 0; entry < 4; ++entry)
            QTest::mouseClick(&plot, Qt::LeftButton, Qt::NoModifier, plot.legend->item(entry)->rect().center());
        QTRY_VERIFY(!voltsAxis->visible());
        QVERIFY(milliAmpsAxis->visible());
        QVERIFY(milliAmpsAxis->grid()->visible());
    }

    // The series of two modules in one unit share its axis, the other unit has its own, each
    // named with its module; a range changed in one module is marked with that module.
    void seriesOfOneUnitShareAnAxis()
    {
        TrendWindow window(QStringLiteral("线路总览"));
        const qsizetype five = window.addChannel(QStringLiteral("2412 @5"), {QStringLiteral("Ch0"), false});
        const qsizetype seven = window.addChannel(QStringLiteral("2418 @7"), {QStringLiteral("Ch0"), false});
        const qsizetype current = window.addChannel(QStringLiteral("2418 @7"), {QStringLiteral("Ch1"), false});
        const qsizetype input = window.addChannel(QStringLiteral("2117 @1"), {QStringLiteral("DI0"), true});
        const qsizetype switched = window.addChannel(QStringLiteral("2412 @5"), {QStringLiteral("Ch1"), false});
        for (int tick = 0; tick < 60 * PerSecond; ++tick) {
            const QDateTime at = tickTime(tick);
            window.addReading(five, at, volts(2.0 + std::sin(tick / 30.0)));
            if (tick % 50 == 7)
                window.addGap(seven, at);
            else
                window.addReading(seven, at, volts(4.0));
            window.addReading(current, at, milliAmps(12.0));
            window.addReading(input, at, bit(tick / 25 % 2));
            if (tick % 100 == 3)
                window.addGap(switched, at);
            else
                window.addReading(switched, at, tick < 30 * PerSecond ? volts(3.0) : milliAmps(8.0));
        }
        window.show();
        QVERIFY(followsUpTo(window, tickTime(60 * PerSecond - 1)));
        QVERIFY(saveScreen(window, QStringLiteral("trend-window-line")));

        QCustomPlot &plot = chart(window);
        QCOMPARE(graphNames(plot), QStringList({"2412 @5 · Ch0 (V)", "2418 @7 · Ch0 (V)", "2418 @7 · Ch1 (mA)",
                                                "2117 @1 · DI0", "2412 @5 · Ch1 (V)", "2412 @5 · Ch1 (mA)"}));
        QCOMPARE(plot.graph(1)->valueAxis(), plot.graph(0)->valueAxis());
        QCOMPARE(plot.graph(4)->valueAxis(), plot.graph(0)->valueAxis());
        QCOMPARE(plot.graph(5)->valueAxis(), plot.graph(2)->valueAxis());
        QVERIFY(plot.graph(2)->valueAxis() != plot.graph(0)->valueAxis());
        QVERIFY(plot.graph(3)->valueAxis() != plot.graph(0)->valueAxis());
        QVERIFY(plot.graph(3)->valueAxis() != plot.graph(2)->valueAxis());
        QCOMPARE(plot.graph(3)->lineStyle(), QCPGraph::lsStepLeft);
        QCOMPARE(plot.axisRect()->axes(QCPAxis::atLeft | QCPAxis::atRight).size(), 3);
        // Other channels, other colours; the channel whose range changed keeps its own.
        QVERIFY(plot.graph(1)->pen().color() != plot.graph(0)->pen().color());
        QCOMPARE(plot.graph(5)->pen().color(), plot.graph(4)->pen().color());
        QVERIFY(plot.graph(2)->valueAxis()->range().contains(12.0));
        QVERIFY(plot.graph(0)->valueAxis()->range().contains(1.0) && plot.graph(0)->valueAxis()->range().contains(4.0));
        const QList<const QCPItemText *> marks = shownMarks(plot);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first()->text(), QStringLiteral("2412 @5: V → mA"));
        // Near the chart's right edge the text stands before its mark, whole.
        QVERIFY(marks.first()->right->pixelPosition().x() <= plot.xAxis->coordToPixel(keyOf(tickTime(30 * PerSecond))) + 1);
        QVERIFY(marks.first()->left->pixelPosition().x() >= plot.axisRect()->left());
        QCOMPARE(plot.graph(3)->valueAxis()->label(), QStringLiteral("0/1"));
        const TrendLine &sevens = window.history().points(*window.channels().currentSeries(seven));
        QCOMPARE(std::count_if(sevens.begin(), sevens.end(),
                               [](const TrendPoint &point) { return point.gap(); }),
                 6);
    }

    // Forty channels of five modules: the legend takes columns, not the screen's height.
    void aLegendOfManyLinesKeepsTheWindowsSize()
    {
        TrendWindow window(QStringLiteral("线路总览"));
        const QSize opened = window.size();
        for (int module = 1; module <= 5; ++module) {
            for (int channel = 0; channel < 8; ++channel) {
                const qsizetype series = window.addChannel(QStringLiteral("2412 @%1").arg(module),
                                                           {QStringLiteral("Ch%1").arg(channel), false});
                window.addReading(series, Start, volts(module + channel / 10.0));
            }
        }
        window.show();
        QVERIFY(followsUpTo(window, Start));
        QVERIFY(saveScreen(window, QStringLiteral("trend-window-forty-lines")));
        QCOMPARE(window.size(), opened);
        QCustomPlot &plot = chart(window);
        QCOMPARE(legendTexts(plot).size(), 40);
        for (int index = 0; index < plot.legend->itemCount(); ++index) {
            if (const QCPAbstractLegendItem *entry = plot.legend->item(index))
                QVERIFY2(plot.rect().contains(entry->outerRect()), qPrintable(QString::number(index)));
        }
        QVERIFY(plot.legend->columnCount() > 1);
    }

    // Twenty seconds without a number in ten minutes of readings: no line across them.
    void gapsBreakTheDrawnLine_data()
    {
        QTest::addColumn<bool>("digital");
        QTest::addColumn<bool>("missed");
        QTest::newRow("analog, missed polls") << false << true;
        QTest::newRow("analog, no number") << false << false;
        QTest::newRow("digital, missed polls") << true << true;
    }

    void gapsBreakTheDrawnLine()
    {
        QFETCH(const bool, digital);
        QFETCH(const bool, missed);
        TrendWindow window(QStringLiteral("QLIX-2412R"), {{QStringLiteral("Ch0"), digital}});
        // Shown before it is fed, because a hidden window is not redrawn and followsUpTo() would
        // wait in vain.
        window.show();
        // Ten minutes of a steady 1 with no valid number for twenty seconds in the middle.
        constexpr int GapFrom = 300 * PerSecond;
        // The gap covers ticks 1500 to 1599, a hundred polls. On an axis of 600 seconds that is a
        // thirtieth of the width, far more than the few pixels drawnNear() looks at.
        constexpr int GapTo = 320 * PerSecond;
        constexpr int End = 600 * PerSecond;
        const auto one = [&](int, int) { return digital ? bit(1) : volts(1.0); };
        feed(window, 1, 0, GapFrom, one);
        for (int tick = GapFrom; tick < GapTo; ++tick) {
            // The same gap is made in two ways: by polls that were not answered, and by replies
            // that hold no number.
            if (missed)
                window.addMissed(tickTime(tick));
            else
                window.addReadings(tickTime(tick), {volts(std::nullopt)});
        }
        feed(window, 1, GapTo, End, one);
        QVERIFY(followsUpTo(window, tickTime(End - 1)));

        QCustomPlot &plot = chart(window);
        const QImage picture = pictureOf(plot);
        // The places a minute before and after the gap show that the line is found where it should
        // be. Without them a chart with no line at all would pass the check in the middle.
        QVERIFY(drawnNear(plot, picture, tickTime(GapFrom - 60 * PerSecond), 1.0));
        QVERIFY(!drawnNear(plot, picture, tickTime((GapFrom + GapTo) / 2), 1.0));
        QVERIFY(drawnNear(plot, picture, tickTime(GapTo + 60 * PerSecond), 1.0));
    }

    // A reading a minute: between two readings a digital input keeps its state, an analog
    // line goes straight from one to the next.
    void digitalChannelsAreSteps_data()
    {
        QTest::addColumn<bool>("digital");
        QTest::newRow("digital") << true;
        QTest::newRow("analog") << false;
    }

    void digitalChannelsAreSteps()
    {
        QFETCH(const bool, digital);
        TrendWindow window(QStringLiteral("QLIX-2117R"), {{QStringLiteral("DI0"), digital}});
        window.show();
        const QList<int> states{0, 1, 0, 1};
        for (qsizetype minute = 0; minute < states.size(); ++minute) {
            const int state = states.at(minute);
            window.addReadings(Start.addSecs(60 * minute), {digital ? bit(state) : volts(state)});
        }
        QVERIFY(followsUpTo(window, Start.addSecs(180)));

        QCustomPlot &plot = chart(window);
        const QImage picture = pictureOf(plot);
        // Lies between the reading of 1 at 60 seconds and that of 0 at 120. A step still stands at
        // 1 there, while a straight line passes through 0.5, so each kind is checked for what it
        // shows and for what it does not.
        const QDateTime halfway = Start.addSecs(90);
        QCOMPARE(drawnNear(plot, picture, halfway, 1.0), digital);
        QCOMPARE(drawnNear(plot, picture, halfway, 0.5), !digital);
    }

    void pauseStopsFollowingButKeepsCollecting()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R"), analogChannels(2));
        window.show();
        const auto ramp = [](int channel, int tick) { return volts(channel + tick / 100.0); };
        feed(window, 2, 0, 50, ramp);
        QVERIFY(followsUpTo(window, tickTime(49)));

        QCustomPlot &plot = chart(window);
        QSignalSpy replots(&plot, &QCustomPlot::afterReplot);
        button(window, "Command_Pause").click();
        QCOMPARE(button(window, "Command_Pause").text(), QStringLiteral("继续"));
        const QCPRange paused = plot.xAxis->range();
        feed(window, 2, 50, 100, ramp);
        window.addMissed(tickTime(100));
        QVERIFY(!replots.wait(NoRedrawMs));
        QCOMPARE(plot.xAxis->range(), paused);
        QCOMPARE(window.history().points(1).size(), 101);
        QCOMPARE(window.history().points(1).at(99).value, 1 + 99 / 100.0);

        button(window, "Command_Pause").click();
        QCOMPARE(button(window, "Command_Pause").text(), QStringLiteral("暂停"));
        QVERIFY(followsUpTo(window, tickTime(100)));
        QCOMPARE(plot.xAxis->range().size(), 600.0);
    }

    void zoomStopsFollowingAndResetFollowsTheSpan()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R"), analogChannels(1));
        window.show();
        const auto wave = [](int, int tick) { return volts(5 + std::sin(tick / 50.0)); };
        // 3000 ticks are ten minutes, which fill the whole span before the zoom.
        feed(window, 1, 0, 3000, wave);
        QVERIFY(followsUpTo(window, tickTime(2999)));

        QCustomPlot &plot = chart(window);
        const QPointF middle = plot.axisRect()->rect().center();
        // An angle of 120 is one notch of a usual wheel, turned away from the user. The pointer is
        // put in the middle of the axis rectangle, so the event falls on the plot and not on the
        // margins with the labels.
        QWheelEvent wheel(middle, plot.mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&plot, &wheel);
        QVERIFY(plot.xAxis->range().size() < 600.0);
        // Zooming has paused the window, so the button now offers to continue. New readings must
        // then leave the zoomed range alone.
        QCOMPARE(button(window, "Command_Pause").text(), QStringLiteral("继续"));
        const QCPRange zoomed = plot.xAxis->range();
        feed(window, 1, 3000, 3010, wave);
        QCOMPARE(plot.xAxis->range(), zoomed);

        // Continuing follows with the zoomed span.
        button(window, "Command_Pause").click();
        QVERIFY(followsUpTo(window, tickTime(3009)));
        QCOMPARE(plot.xAxis->range().size(), zoomed.size());

        // Zoomed in once more, so the reset has something to undo. Unlike continuing, it goes back
        // to the span chosen in the box, 600 seconds, and ends the pause too.
        QApplication::sendEvent(&plot, &wheel);
        button(window, "Command_Reset").click();
        QCOMPARE(button(window, "Command_Pause").text(), QStringLiteral("暂停"));
        feed(window, 1, 3010, 3020, wave);
        QVERIFY(followsUpTo(window, tickTime(3019)));
        QCOMPARE(plot.xAxis->range().size(), 600.0);
    }

    void theSpanChosenIsShown()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R"), analogChannels(1));
        window.show();
        feed(window, 1, 0, 20, [](int, int tick) { return volts(tick); });
        QVERIFY(followsUpTo(window, tickTime(19)));
        QCustomPlot &plot = chart(window);
        spanBox(window).setCurrentText(QStringLiteral("1 小时"));
        // Checked without waiting: choosing a span sets the axis at once, even though no new
        // reading has come, and keeps its end at the latest one.
        QCOMPARE(plot.xAxis->range().size(), 3600.0);
        QCOMPARE(plot.xAxis->range().upper, keyOf(tickTime(19)));
        // Unlike a zoom with the wheel, choosing a span does not pause.
        QCOMPARE(button(window, "Command_Pause").text(), QStringLiteral("暂停"));
        spanBox(window).setCurrentText(QStringLiteral("1 分钟"));
        // The new span has to last when the axis moves on with further readings.
        feed(window, 1, 20, 30, [](int, int tick) { return volts(tick); });
        QVERIFY(followsUpTo(window, tickTime(29)));
        QCOMPARE(plot.xAxis->range().size(), 60.0);
    }

    void aLegendClickHidesAndShowsItsChannel()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R"), analogChannels(2));
        window.show();
        // Channel 0 runs from 1 to 1.95 and channel 1 stays at 100. An upper end below 3 is
        // therefore possible only when the hidden channel no longer counts for the value axis.
        feed(window, 2, 0, 20, [](int channel, int tick) { return volts(channel == 0 ? 1 + tick / 20.0 : 100); });
        QVERIFY(followsUpTo(window, tickTime(19)));
        QCustomPlot &plot = chart(window);
        QVERIFY(plot.yAxis->range().contains(100));

        // Taken once and used for both clicks: the entry of a hidden channel has to stay in its
        // place, as it is the way to bring the line back.
        const QPoint entry = plot.legend->item(1)->rect().center();
        QTest::mouseClick(&plot, Qt::LeftButton, Qt::NoModifier, entry);
        QVERIFY(!plot.graph(1)->visible());
        QVERIFY(plot.graph(0)->visible());
        // The value axis fits what is still shown.
        QTRY_VERIFY(plot.yAxis->range().upper < 3);
        QVERIFY(plot.yAxis->range().contains(1));

        QTest::mouseClick(&plot, Qt::LeftButton, Qt::NoModifier, entry);
        QVERIFY(plot.graph(1)->visible());
        QTRY_VERIFY(plot.yAxis->range().contains(100));
    }

    void aHiddenWindowIsNotRedrawn()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R"), analogChannels(1));
        QCoreApplication::processEvents(); // the chart's own first replot
        QSignalSpy replots(&chart(window), &QCustomPlot::afterReplot);
        feed(window, 1, 0, 20, [](int, int tick) { return volts(tick); });
        QVERIFY(!replots.wait(NoRedrawMs));
        window.show();
        QVERIFY(followsUpTo(window, tickTime(19)));
        window.hide();
        QCoreApplication::processEvents();
        replots.clear();
        feed(window, 1, 20, 40, [](int, int tick) { return volts(tick); });
        QVERIFY(!replots.wait(NoRedrawMs));
        QCOMPARE(window.history().points(0).size(), 40);
    }

    // Sixteen inputs toggling at every reading for an hour: the chart holds what its pixel
    // columns show of the shown time, not the readings behind them, and draws each line
    // across the whole of 0 … 1 in every column, at the level of its last reading after it.
    void drawsWhatAPixelCanShow_data()
    {
        QTest::addColumn<QString>("span");
        QTest::newRow("10 minutes") << QStringLiteral("10 分钟");
        QTest::newRow("1 hour") << QStringLiteral("1 小时");
    }

    void drawsWhatAPixelCanShow()
    {
        QFETCH(const QString, span);
        constexpr int Inputs = 16;
        QList<ReadingChannel> channels;
        for (int index = 0; index < Inputs; ++index)
            channels.append({QStringLiteral("DI%1").arg(index), true});
        TrendWindow window(QStringLiteral("QLIX-2117R"), channels);
        spanBox(window).setCurrentText(span);
        window.show();
        constexpr int End = 3600 * PerSecond;
        feed(window, Inputs, 0, End, [](int channel, int tick) { return bit((tick + channel) % 2); });
        QVERIFY(followsUpTo(window, tickTime(End - 1)));

        QCustomPlot &plot = chart(window);
        const int columns = plot.axisRect()->width();
        // Three points a column at most, and the columns of the readings just outside.
        for (int index = 0; index < Inputs; ++index) {
            const int points = plot.graph(index)->dataCount();
            QVERIFY2(points <= 3 * (columns + 2), qPrintable(QString::number(points)));
        }
        // The last line drawn covers the others: each of its columns from 0 to 1.
        const QImage picture = pictureOf(plot);
        const QCPRange time = plot.xAxis->range();
        for (const double share : {0.1, 0.5, 0.9}) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64((time.lower + share * time.size()) * 1000));
            QVERIFY(drawnNear(plot, picture, at, 0.0));
            QVERIFY(drawnNear(plot, picture, at, 0.5));
            QVERIFY(drawnNear(plot, picture, at, 1.0));
        }
    }

    // A reading every 20 s: the step holds each input's level up to its next reading.
    void aStepHoldsItsLevelBetweenReadings()
    {
        TrendWindow window(QStringLiteral("QLIX-2117R"), {{QStringLiteral("DI0"), true}});
        window.show();
        const QList<int> states{0, 1, 1, 0, 1};
        for (qsizetype reading = 0; reading < states.size(); ++reading)
            window.addReadings(Start.addSecs(20 * reading), {bit(states.at(reading))});
        QVERIFY(followsUpTo(window, Start.addSecs(80)));
        QCustomPlot &plot = chart(window);
        const QImage picture = pictureOf(plot);
        for (qsizetype reading = 0; reading + 1 < states.size(); ++reading) {
            const QDateTime between = Start.addSecs(20 * reading + 10);
            QVERIFY(drawnNear(plot, picture, between, states.at(reading)));
            QCOMPARE(drawnNear(plot, picture, between, 1 - states.at(reading)), false);
        }
    }

    void statusLine()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R"), analogChannels(1));
        auto *status = window.findChild<QLabel *>(QStringLiteral("Label_Status"));
        // Read before the first status is set, so the later checks compare with the label's own
        // colour and not with a fixed one that depends on the style.
        const QColor normal = status->palette().color(QPalette::WindowText);
        window.showStatus(QStringLiteral("最新读数 08:00:00"), false);
        QCOMPARE(status->text(), QStringLiteral("最新读数 08:00:00"));
        QCOMPARE(status->palette().color(QPalette::WindowText), normal);
        window.showStatus(QStringLiteral("无应答，最新读数 08:00:00"), true);
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::red));
        window.showStatus(QStringLiteral("最新读数 08:00:05"), false);
        // The red must not stay once replies come again.
        QCOMPARE(status->palette().color(QPalette::WindowText), normal);
    }

    // Eight voltage inputs for ten minutes: two spells without replies, and a sensor on
    // channel 5 that gave no number for a while.
    void screenshot()
    {
        TrendWindow window(QStringLiteral("QLIX-2412R 地址 1 (COM1)"), analogChannels(8));
        constexpr int End = 600 * PerSecond;
        // Ticks 1500 to 1559 are twelve seconds from minute five, ticks 2400 to 2409 two seconds
        // from minute eight: a wide gap and one that is barely visible.
        const auto missed = [](int tick) { return (tick >= 1500 && tick < 1560) || (tick >= 2400 && tick < 2410); };
        for (int tick = 0; tick < End; ++tick) {
            if (missed(tick)) {
                window.addMissed(tickTime(tick));
                continue;
            }
            ChannelReadings readings;
            for (int channel = 0; channel < 8; ++channel) {
                const double seconds = double(tick) / PerSecond;
                // From 90 seconds for channel 0 to 405 for channel 7, so the lines do not swing in
                // step.
                const double period = 90.0 + 45.0 * channel;
                // The middles lie 1.1 V apart and each line swings by 0.45 V, which leaves at
                // least 0.2 V between neighbours: the eight lines never cross in the picture.
                const double value = 1.0 + channel * 1.1 + 0.45 * std::sin(2 * std::numbers::pi * seconds / period);
                // Ticks 700 to 999, from 140 to 200 seconds. Only channel 5 breaks there, while
                // the missed polls break all eight lines.
                const bool faulty = channel == 5 && tick >= 700 && tick < 1000;
                // Rounded to the four decimals that volts() prints, so the number and its text
                // agree: 1.23456 becomes 1.2346.
                readings.append(volts(faulty ? std::nullopt : std::optional<double>(std::round(value * 1e4) / 1e4)));
            }
            window.addReadings(tickTime(tick), readings);
        }
        // The last tick, 2999, is 599.8 seconds after Start, so the line reads 08:09:59.
        window.showStatus(QStringLiteral("最新读数 %1").arg(tickTime(End - 1).toString(QStringLiteral("HH:mm:ss"))),
                          false);
        // Shown only after all the readings are in, so ten minutes of data cost no redraws on the
        // way.
        window.show();
        QVERIFY(followsUpTo(window, tickTime(End - 1)));
        QVERIFY(saveScreen(window, QStringLiteral("trend-window")));
    }
};

// Makes a QApplication, which the widgets of these tests need.
QTEST_MAIN(TestTrendWindow)
#include "test_trendwindow.moc"
