// SPDX-License-Identifier: GPL-3.0-or-later
// A technician's shift, in simulated time: the 2412 panel reading its module every 100 ms
// on the virtual bus, with the traffic monitor and the panel's trend open, for 24 hours of
// the panel's clock (or the hours given). The panel's timer and the line's timers are
// driven, not waited for, and the clock the readings are kept with moves 100 ms a tick, so
// a day takes minutes. Every simulated hour prints the resident memory and what the trend,
// its chart and the monitor hold; the last lines give the growth per hour after the first
// ten minutes. Asserts nothing.
//
// --without monitor, --without trend (either or both) leave that window closed, to tell
// what each part costs.

#include "app/appfont.h"
#include "app/toolentries.h"
#include "bench/benchsupport.h"
#include "facts/modulefacts.h"
#include "monitor/monitorlauncher.h"
#include "monitor/trafficmodel.h"
#include "monitor/trafficmonitor.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "search/paneltable.h"
#include "sim/simmodule.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"
#include "trend/trendwindow.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <qcustomplot.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int Baud = 115200;
constexpr auto FirstStretch = 10min; // growth counts from here, once every window is warm

// The clock the panel keeps its readings with: it moves only when the bench moves it.
struct ShiftClock {
    static inline QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(6, 0));
    [[nodiscard]] static QDateTime read() { return now; }
};

// Inputs that drift, each with its own period, so that every reply brings new numbers.
void drift(SimModule &module, qint64 tick)
{
    for (int channel = 0; channel < ModuleFacts::Model2412::Inputs.count; ++channel) {
        const double phase = double(tick) / (300.0 + 70.0 * channel);
        module.setInputRegister(channel, quint16(32768 + 20000 * std::sin(phase) + (tick * 7919 + channel) % 64));
    }
}

// One tick of the panel's timer and everything it starts on the line, up to the silence
// after the reply: the posted deliveries run, the line's timer is fired while it runs.
void pollOnce(const QWidget &panel)
{
    auto *timer = panel.findChild<QTimer *>(QStringLiteral("Timer"));
    auto *line = panel.findChild<QTimer *>(QStringLiteral("LineTimer"));
    QMetaObject::invokeMethod(timer, "timeout");
    for (int hold = 0; hold < 4; ++hold) {
        // The request leaves, the reply comes on the next turns and is taken ...
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        if (!line->isActive())
            return;
        // ... and what holds the line then is the silence after it.
        line->stop();
        QMetaObject::invokeMethod(line, "timeout");
    }
}

// A window's timer (the trend's redraw, the monitor's batch of rows) fired as often as it
// would fire in real time: once its interval has passed on the shift's clock.
class DrivenTimer
{
public:
    DrivenTimer(const QWidget *window, const QString &name)
        : timer_(window ? window->findChild<QTimer *>(name) : nullptr)
    {
    }

    void passed(std::chrono::milliseconds time)
    {
        if (!timer_ || !timer_->isActive()) {
            waited_ = 0ms;
            return;
        }
        waited_ += time;
        if (waited_ < std::chrono::milliseconds(timer_->interval()))
            return;
        waited_ = 0ms;
        timer_->stop();
        QMetaObject::invokeMethod(timer_, "timeout");
    }

private:
    QTimer *timer_;
    std::chrono::milliseconds waited_{0};
};

QAction *entry(const QWidget &window, const QString &text)
{
    for (QAction *action : window.actions()) {
        if (action->text().startsWith(text))
            return action;
    }
    return nullptr;
}

struct Held {
    qint64 trendPoints = 0;
    qint64 chartPoints = 0;
    int monitorRows = 0;
};

Held held(const TrendWindow *trend, const MonitorLauncher &monitor)
{
    Held figures;
    if (trend) {
        const TrendHistory &history = trend->history();
        for (qsizetype series = 0; series < history.seriesCount(); ++series)
            figures.trendPoints += history.points(series).size();
        const auto *plot = trend->findChild<QCustomPlot *>(QStringLiteral("Chart_Trend"));
        for (int graph = 0; graph < plot->graphCount(); ++graph)
            figures.chartPoints += plot->graph(graph)->dataCount();
    }
    if (monitor.monitor())
        figures.monitorRows = monitor.monitor()->model().rowCount();
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption hoursOption(QStringLiteral("hours"), QStringLiteral("simulated hours (24)"),
                                         QStringLiteral("hours"), QStringLiteral("24"));
    const QCommandLineOption withoutOption(QStringLiteral("without"), QStringLiteral("monitor or trend: left closed"),
                                           QStringLiteral("window"));
    parser.addOptions({hoursOption, withoutOption});
    parser.process(app);
    const double hours = std::max(0.2, parser.value(hoursOption).toDouble());
    const QStringList without = parser.values(withoutOption);

    Bench::ConsolePrompt prompt(false);
    MonitorLauncher monitor(prompt);
    addToolEntries(monitor);
    if (!without.contains(QStringLiteral("monitor")))
        monitor.openMonitor();

    VirtualBus bus(LineTiming::Instant);
    SimModule *module = bus.addModule(2412, 1, Baud);
    const VirtualBusPortFactory ports(bus);
    const ModuleSelection selection{1, 1, Baud};
    PanelContext context{selection, ports, prompt, nullptr};
    context.clock = &ShiftClock::read;
    std::unique_ptr<PanelBase> panel(PanelTable::create(2412, context));
    // The silence after a reply runs out on the shift's clock too, by the next tick.
    panel->findChild<PollRun *>()->setClock([] { return std::chrono::milliseconds(ShiftClock::now.toMSecsSinceEpoch()); });
    panel->open();
    TrendWindow *trend = nullptr;
    if (!without.contains(QStringLiteral("trend"))) {
        entry(*panel, TrendWindow::Title)->trigger();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<TrendWindow *>(window))
                trend = found;
        }
    }
    panel->findChild<QPushButton *>(panel->model().readingToggle)->click();
    const auto period = std::chrono::milliseconds(panel->findChild<QTimer *>(QStringLiteral("Timer"))->interval());

    std::printf("2412 at %d baud, a poll every %lld ms, monitor %s, trend %s, %.1f simulated hours\n", Baud,
                qint64(period.count()), monitor.monitor() ? "open" : "closed", trend ? "open" : "closed", hours);
    std::printf("%6s %10s %10s %12s %12s %8s %8s %8s\n", "hour", "RSS KiB", "peak KiB", "trend pts", "chart pts",
                "redraws", "monitor", "real s");
    const qint64 ticks = qint64(hours * 3600'000.0) / period.count();
    const qint64 perHour = std::chrono::milliseconds(1h) / period;
    const qint64 warm = std::chrono::milliseconds(FirstStretch) / period;
    DrivenTimer redraws(trend, QStringLiteral("RedrawTimer"));
    DrivenTimer rows(monitor.monitor(), QStringLiteral("ShowTimer"));
    int replots = 0;
    if (trend) {
        QObject::connect(trend->findChild<QCustomPlot *>(QStringLiteral("Chart_Trend")), &QCustomPlot::afterReplot,
                         [&] { ++replots; });
    }
    QElapsedTimer wall;
    wall.start();
    const auto sample = [&](double hour) {
        const Held figures = held(trend, monitor);
        std::printf("%6.2f %10ld %10ld %12lld %12lld %8d %8d %8.0f\n", hour, Bench::residentKiB(),
                    Bench::peakResidentKiB(), figures.trendPoints, figures.chartPoints, replots, figures.monitorRows,
                    double(wall.elapsed()) / 1000);
        std::fflush(stdout);
    };

    long warmResident = 0;
    sample(0);
    for (qint64 tick = 1; tick <= ticks; ++tick) {
        ShiftClock::now = ShiftClock::now.addMSecs(period.count());
        drift(*module, tick);
        pollOnce(*panel);
        redraws.passed(period);
        rows.passed(period);
        if (tick == warm) {
            warmResident = Bench::residentKiB();
            sample(double(tick) / double(perHour));
        } else if (tick % perHour == 0) {
            sample(double(tick) / double(perHour));
        }
    }
    if (ticks % perHour != 0)
        sample(double(ticks) / double(perHour));
    const double grown = double(Bench::residentKiB() - warmResident) / 1024.0;
    const double grownHours = hours - std::chrono::duration<double, std::ratio<3600>>(FirstStretch).count();
    std::printf("after the first %lld min: %.1f MiB in %.1f h, %.2f MiB an hour; %.0f MiB resident at the end, "
                "%.0f s real time\n",
                qint64(std::chrono::minutes(FirstStretch).count()), grown, grownHours,
                grownHours > 0 ? grown / grownHours : 0.0, double(Bench::residentKiB()) / 1024.0,
                double(wall.elapsed()) / 1000);
    return 0;
}
