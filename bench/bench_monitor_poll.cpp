// What the traffic monitor costs a polling panel: a 2117 panel polls a simulated module
// in real time, once with no monitor and once with the monitor open and listening, and
// both runs print the polls sent, the replies shown and the time from a reply's last
// block reaching the port to the circle it changed being painted.

#include "app/appfont.h"
#include "bench/benchsupport.h"
#include "monitor/monitorlauncher.h"
#include "monitor/trafficmodel.h"
#include "monitor/trafficmonitor.h"
#include "panels/digital/digitalinputpanel.h"
#include "panels/frame/circleindicator.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelcontext.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"
#include "sim/virtualbusportfactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Reply-to-paint times: a reply block reaching the port starts the clock, the next paint
// of the watched circle stops it.
class ReplyToPaint : public QObject
{
public:
    ReplyToPaint() { clock_.start(); }

    void blockArrived() { since_ = clock_.nsecsElapsed(); }

    [[nodiscard]] qint64 count() const { return qint64(micros_.size()); }
    // The time below which the given share of the replies were painted, in microseconds.
    [[nodiscard]] double quantile(double share)
    {
        if (micros_.empty())
            return 0;
        const auto at = micros_.begin() + std::ptrdiff_t(share * double(micros_.size() - 1));
        std::nth_element(micros_.begin(), at, micros_.end());
        return *at;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && since_ >= 0) {
            micros_.push_back(double(clock_.nsecsElapsed() - since_) / 1e3);
            since_ = -1;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer clock_;
    qint64 since_ = -1;
    std::vector<double> micros_;
};

// Ports on the bus that tell when a reply block reaches them.
class ClockedPorts : public VirtualBusPortFactory
{
public:
    ClockedPorts(VirtualBus &bus, ReplyToPaint &probe)
        : VirtualBusPortFactory(bus)
        , probe_(probe)
    {
    }

    [[nodiscard]] std::unique_ptr<CommPort> create() const override
    {
        std::unique_ptr<CommPort> port = VirtualBusPortFactory::create();
        QObject::connect(&static_cast<VirtualBusPort &>(*port).deliveries(), &DeliveryQueue::due, &probe_,
                         [this] { probe_.blockArrived(); });
        return port;
    }

private:
    ReplyToPaint &probe_;
};

struct Figures {
    int polls = 0;
    qint64 replies = 0;
    double medianUs = 0;
    double p99Us = 0;
    double cpuSeconds = 0;
};

// Polls for the duration; input 0 turns over on every poll, so that every reply changes a circle.
Figures pollWith(int baud, std::chrono::seconds duration, const std::function<void()> &besideThePanel)
{
    VirtualBus bus(LineTiming::RealTime);
    SimModule *module = bus.addModule(2117, 1, baud);
    ReplyToPaint probe;
    const ClockedPorts ports(bus, probe);
    Bench::ConsolePrompt prompt(false);
    const ModuleSelection selection{QStringLiteral("1"), QStringLiteral("1"), QString::number(baud)};
    auto *panel = new DigitalInputPanel(PanelContext{selection, ports, prompt, nullptr});
    panel->open();
    besideThePanel();
    panel->findChild<CircleIndicator *>(QStringLiteral("Shape_DI0"))->installEventFilter(&probe);
    Figures figures;
    QObject::connect(panel->findChild<QTimer *>(QStringLiteral("Timer")), &QTimer::timeout, &probe, [&] {
        ++figures.polls;
        module->setDiscreteInput(0, !module->discreteInput(0));
    });

    auto *toggle = panel->findChild<QPushButton *>(QStringLiteral("Command_Data_Read"));
    const double cpuBefore = Bench::cpuSeconds();
    toggle->click();
    Bench::runUntil([] { return false; }, duration);
    figures.cpuSeconds = Bench::cpuSeconds() - cpuBefore;
    toggle->click();
    delete panel;

    figures.replies = probe.count();
    figures.medianUs = probe.quantile(0.5);
    figures.p99Us = probe.quantile(0.99);
    return figures;
}

void print(const char *run, int baud, std::chrono::seconds duration, const Figures &f)
{
    std::printf("%-12s %6d baud, %lld s: %d polls, %lld replies shown, reply to repaint median %.0f us, "
                "p99 %.0f us, %.2f s CPU\n",
                run, baud, qint64(duration.count()), f.polls, f.replies, f.medianUs, f.p99Us, f.cpuSeconds);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    const auto duration = std::chrono::seconds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30);
    const int baud = argc > 2 ? QByteArray(argv[2]).toInt() : 115200;

    print("no monitor", baud, duration, pollWith(baud, duration, [] {}));

    Bench::ConsolePrompt prompt(false);
    MonitorLauncher launcher(prompt);
    app.installEventFilter(&launcher);
    print("monitor open", baud, duration, pollWith(baud, duration, [&] { launcher.openMonitor(); }));
    std::printf("monitor rows: %d\n", launcher.monitor()->model().rowCount());
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
