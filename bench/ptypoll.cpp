// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ptypoll.h"

#include "bench/benchsupport.h"
#include "bench/countingports.h"
#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/rtuexchange.h"
#include "link/serialportfactory.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "search/mainwindow.h"
#include "search/paneltable.h"

#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace Bench {

namespace {

// The CPU time of this process and the port's polls and replies over the time given, from
// the end of the warm-up.
LineFigures measure(const PortCounts &counts, std::chrono::milliseconds period, std::chrono::seconds duration)
{
    // The warm-up runs through the same loop as the window but is not counted: replies and CPU
    // time spent in it fall before both starting readings below.
    runFor(WarmUp);
    // A copy, because counts is a reference to counters that go on rising while runFor() runs.
    // With 60 polls at this point and 560 at the end, the window is credited with 500.
    const PortCounts before = counts;
    const double cpuBefore = cpuSeconds();
    runFor(duration);
    LineFigures figures;
    figures.cpuSeconds = cpuSeconds() - cpuBefore;
    // The length asked for, not one measured; percentOfCore() divides by it.
    figures.seconds = double(duration.count());
    figures.polls = counts.polls - before.polls;
    figures.replies = counts.replies - before.replies;
    figures.period = period;
    return figures;
}

} // namespace

LineFigures pollPanelThroughPty(const QString &device, int baud, std::chrono::seconds duration, Driver driver)
{
    const SerialPortFactory serial(PortMap::ExplicitDevices{{1, device}}, driver);
    PortCounts counts;
    const CountingPorts ports(serial, counts);
    ConsolePrompt prompt(false);
    MainWindow window(ports, prompt);
    window.show();
    const ModuleSelection selection{1, 1, baud};
    const std::unique_ptr<PanelBase> panel(PanelTable::create(2117,
                                                              PanelContext{selection, ports, prompt, &window}));
    // The panel was declared last, so it is destroyed first, before the window, prompt and ports
    // it was given.
    panel->open();
    panel->findChild<QPushButton *>(panel->model().readingToggle)->click();
    // Read from the panel's own timer after the click, so the figures carry the period the panel
    // really polls at.
    const std::chrono::milliseconds period(panel->findChild<QTimer *>(QStringLiteral("Timer"))->interval());
    return measure(counts, period, duration);
}

LineFigures pollPortThroughPty(const QString &device, int baud, std::chrono::milliseconds period,
                               std::chrono::seconds duration, Driver driver)
{
    const SerialPortFactory serial(PortMap::ExplicitDevices{{1, device}}, driver);
    PortCounts counts;
    // The factory is a temporary that ends with this statement; the port lives on here, and
    // counts, declared before it, outlives it.
    const std::unique_ptr<CommPort> port = CountingPorts(serial, counts).create();
    port->setCommPort(1);
    port->setSettings(BaudCode::settingsText(QString::number(baud)));
    port->setInBufferSize(CommPort::DefaultBufferSize);
    port->setOutBufferSize(CommPort::DefaultBufferSize);
    RtuExchange link(*port);
    QObject::connect(port.get(), &CommPort::onComm, port.get(), [&link](int event) { (void)link.takeReply(event); });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, port.get(),
                     [&link] { (void)link.sendRequest(Frames::readDiscreteInputs(1, 0, 16)); });
    // A port that does not open gives figures that are all zero, without waiting out the warm-up.
    if (!port->openIfClosed())
        return {};
    timer.start(period);
    return measure(counts, period, duration);
}

void printLineFigures(const char *master, const LineFigures &f)
{
    // For 100 polls and 0.05 s of CPU in a 10 s window this prints 0.500 % of a core and 0.500 ms
    // a poll.
    std::printf("  %-19s %4.0f polls, %4.0f replies in %.0f s: %.3f s CPU, %.3f %% of a core, %.3f ms a poll\n", master,
                f.polls, f.replies, f.seconds, f.cpuSeconds, f.percentOfCore(), f.msPerPoll());
}

} // namespace Bench
