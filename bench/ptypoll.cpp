#include "bench/ptypoll.h"

#include "bench/benchsupport.h"
#include "bench/countingports.h"
#include "facts/modulefacts.h"
#include "link/serialportfactory.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "search/mainwindow.h"
#include "search/paneltable.h"

#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace Bench {

LineFigures pollPanelThroughPty(const QString &device, int baud, std::chrono::seconds duration)
{
    const SerialPortFactory serial(PortMap::ExplicitDevices{{1, device}});
    PortCounts counts;
    const CountingPorts ports(serial, counts);
    ConsolePrompt prompt(false);
    MainWindow window(ports, prompt);
    window.show();
    const ModuleSelection selection{QStringLiteral("1"), QStringLiteral("1"), QString::number(baud)};
    PanelBase *panel = PanelTable::create(ModuleFacts::findModel(2117)->gridText,
                                          PanelContext{selection, ports, prompt, &window});
    panel->open();
    panel->findChild<QPushButton *>(panel->model().readingToggle)->click();

    runFor(WarmUp);
    const PortCounts before = counts;
    const double cpuBefore = cpuSeconds();
    runFor(duration);
    LineFigures figures;
    figures.cpuSeconds = cpuSeconds() - cpuBefore;
    figures.seconds = double(duration.count());
    figures.polls = counts.polls - before.polls;
    figures.replies = counts.replies - before.replies;
    figures.period = std::chrono::milliseconds(panel->findChild<QTimer *>(QStringLiteral("Timer"))->interval());
    delete panel;
    return figures;
}

void printLineFigures(const char *master, const LineFigures &f)
{
    std::printf("  %-10s %4.0f polls, %4.0f replies in %.0f s: %.3f s CPU, %.3f %% of a core, %.3f ms a poll\n", master,
                f.polls, f.replies, f.seconds, f.cpuSeconds, f.percentOfCore(), f.msPerPoll());
}

} // namespace Bench
