// A 2117 panel polling a simulated module in real time, at 115200 and at 9600 baud:
// how many polls went out and how many replies reached the screen, how long a reply takes
// from its last byte reaching the port to the circle it changed repainted, and what it
// costs. Input 0 turns over after every poll, so that every reply changes a circle.

#include "app/appfont.h"
#include "bench/benchsupport.h"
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
#include <optional>

using namespace std::chrono_literals;

namespace {

// Hands out bus ports and keeps the last one, to watch its deliveries.
class WatchedFactory : public PortFactory
{
public:
    explicit WatchedFactory(VirtualBus &bus)
        : inner_(bus)
    {
    }
    std::unique_ptr<CommPort> create() const override
    {
        auto port = inner_.create();
        last = static_cast<VirtualBusPort *>(port.get());
        return port;
    }
    QStringList portDescriptions() const override { return inner_.portDescriptions(); }

    mutable VirtualBusPort *last = nullptr;

private:
    VirtualBusPortFactory inner_;
};

// Times from the arrival of a reply's last block to the next paint of a circle.
class RepaintClock : public QObject
{
public:
    explicit RepaintClock(const QElapsedTimer &clock)
        : clock_(clock)
    {
    }
    void arrived() { arrival_ = clock_.nsecsElapsed(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && arrival_) {
            latenciesUs.push_back(double(clock_.nsecsElapsed() - *arrival_) / 1000.0);
            arrival_.reset();
        }
        return QObject::eventFilter(watched, event);
    }

    std::vector<double> latenciesUs;

private:
    const QElapsedTimer &clock_;
    std::optional<qint64> arrival_;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = size_t(p * double(values.size() - 1) + 0.5);
    return values.at(std::min(index, values.size() - 1));
}

void poll(int baud, std::chrono::seconds duration)
{
    VirtualBus bus(LineTiming::RealTime);
    SimModule *module = bus.addModule(2117, 1, baud);
    WatchedFactory ports(bus);
    Bench::ConsolePrompt prompt(false);
    const ModuleSelection selection{QStringLiteral("1"), QStringLiteral("1"), QString::number(baud)};
    const PanelContext context{selection, ports, prompt, nullptr};
    auto *panel = new DigitalInputPanel(context);
    panel->open();

    QElapsedTimer clock;
    clock.start();
    RepaintClock repaint(clock);
    panel->findChild<CircleIndicator *>(QStringLiteral("Shape_DI0"))->installEventFilter(&repaint);
    QObject::connect(&ports.last->deliveries(), &DeliveryQueue::due, &repaint, [&] { repaint.arrived(); });
    int polls = 0;
    QObject::connect(panel->findChild<QTimer *>(QStringLiteral("Timer")), &QTimer::timeout, &repaint, [&] {
        ++polls;
        module->setDiscreteInput(0, !module->discreteInput(0));
    });

    const double cpuBefore = Bench::cpuSeconds();
    panel->findChild<QPushButton *>(QStringLiteral("Command_Data_Read"))->click();
    Bench::runUntil([] { return false; }, duration);
    const double cpu = Bench::cpuSeconds() - cpuBefore;
    panel->findChild<QPushButton *>(QStringLiteral("Command_Data_Read"))->click();

    std::printf("%6d baud, %lld s: %d polls, %zu replies shown, reply to repaint median %.0f us, "
                "p99 %.0f us, %.2f s CPU\n",
                baud, qint64(duration.count()), polls, repaint.latenciesUs.size(),
                percentile(repaint.latenciesUs, 0.5), percentile(repaint.latenciesUs, 0.99), cpu);
    delete panel;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    const auto duration = std::chrono::seconds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30);
    poll(115200, duration);
    poll(9600, duration);
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
