// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/panelpoll.h"

#include "bench/benchsupport.h"
#include "facts/modulefacts.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "search/paneltable.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"
#include "sim/virtualbusportfactory.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace Bench {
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
        // The cast holds because inner_ makes bus ports only. The caller owns the port; last
        // merely points at it and is valid only as long as the caller keeps it.
        auto port = inner_.create();
        last = static_cast<VirtualBusPort *>(port.get());
        return port;
    }
    QStringList portDescriptions() const override { return inner_.portDescriptions(); }

    // Mutable because create() is const in the interface yet has to record the port.
    mutable VirtualBusPort *last = nullptr;

private:
    VirtualBusPortFactory inner_;
};

// Times from the arrival of a reply's last block to the next paint of the watched control.
class RepaintClock : public QObject
{
public:
    explicit RepaintClock(const QElapsedTimer &clock)
        : clock_(clock)
    {
    }
    // A second arrival before any paint replaces the first, so the two give one latency, measured
    // from the later.
    void arrived() { arrival_ = clock_.nsecsElapsed(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first paint after an arrival counts; paints with no reply pending are passed
        // over. The filter sees the event before the widget does, so the time ends as painting
        // begins, not when it is done.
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

// Takes the nearest rank without interpolating: of 5 values, p 0.99 gives 0.99 * 4 + 0.5 = 4.46,
// so index 4, the largest. Of 4 values, p 0.5 gives index 2, the upper of the middle two.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = size_t(p * double(values.size() - 1) + 0.5);
    return values.at(std::min(index, values.size() - 1));
}

// What a poll changes on the module, and the control that shows it.
struct Subject {
    QString watched;
    std::function<void(SimModule &)> change;
};

Subject subjectOf(int model)
{
    // Flipping the input makes successive states differ, so the watched control has something new
    // to show.
    if (model == 2117)
        return {QStringLiteral("Shape_DI0"), [](SimModule &m) { m.setDiscreteInput(0, !m.discreteInput(0)); }};
    // A step the box shows whichever ticks poll: at 1200 baud only every other tick does.
    return {QStringLiteral("Text_Ch0"), [](SimModule &m) { m.setInputRegister(0, quint16(m.inputRegister(0) + 0x100)); }};
}

} // namespace

PollFigures pollPanel(int model, int baud, std::chrono::seconds duration)
{
    // Declared before the factory and the panel, so the bus outlives both.
    VirtualBus bus(LineTiming::RealTime);
    SimModule *module = bus.addModule(model, 1, baud);
    WatchedFactory ports(bus);
    ConsolePrompt prompt(false);
    const ModuleSelection selection{1, 1, baud};
    const PanelContext context{selection, ports, prompt, nullptr};
    PanelBase *panel = PanelTable::create(model, context);
    // Opening comes before the connections below, which need ports.last to point at the panel's
    // port.
    panel->open();

    const Subject subject = subjectOf(model);
    QElapsedTimer clock;
    clock.start();
    RepaintClock repaint(clock);
    panel->findChild<QWidget *>(subject.watched)->installEventFilter(&repaint);
    QObject::connect(&ports.last->deliveries(), &DeliveryQueue::due, &repaint, [&] { repaint.arrived(); });
    PollFigures figures;
    // The panel's own timer drives the changes, so no second timer adds wake-ups to the CPU time
    // measured.
    QObject::connect(panel->findChild<QTimer *>(QStringLiteral("Timer")), &QTimer::timeout, &repaint,
                     [&] { subject.change(*module); });
    QObject::connect(ports.last, &CommPort::outputWritten, &repaint, [&] { ++figures.polls; });

    auto *toggle = panel->findChild<QPushButton *>(panel->model().readingToggle);
    // The bus and its module run in this process, so their work is part of the CPU time as well as
    // the panel's.
    const double cpuBefore = cpuSeconds();
    toggle->click();
    runFor(duration);
    figures.cpuSeconds = cpuSeconds() - cpuBefore;
    // The same button stops the reading; the CPU time is taken before the click, which leaves the
    // stopping out.
    toggle->click();
    // One per latency recorded, so replies that share a paint or bring none make this smaller than
    // the polls.
    figures.shown = repaint.latenciesUs.size();
    figures.medianUs = percentile(repaint.latenciesUs, 0.5);
    figures.p99Us = percentile(repaint.latenciesUs, 0.99);
    // Deleted while the bus, factory, prompt and repaint clock it works with still exist, since
    // those locals go only on return.
    delete panel;
    return figures;
}

void printFigures(int model, int baud, std::chrono::seconds duration, const PollFigures &f)
{
    std::printf("%d at %6d baud, %lld s: %d polls, %zu replies shown, reply to repaint median %.0f us, "
                "p99 %.0f us, %.2f s CPU\n",
                model, baud, qint64(duration.count()), f.polls, f.shown, f.medianUs, f.p99Us, f.cpuSeconds);
}

} // namespace Bench
