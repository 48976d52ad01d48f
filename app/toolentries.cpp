// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolentries.h"

#include "console/consolelauncher.h"
#include "console/registerconsole.h"
#include "kit/windowentries.h"
#include "monitor/monitorlauncher.h"
#include "monitor/trafficmonitor.h"
#include "search/mainwindow.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// One name for declaring the option and for asking whether it was set, so the two stay in step.
const QString Status = QStringLiteral("status");

} // namespace

void addToolEntries(MonitorLauncher &monitor)
{
    WindowEntries::add(monitor, {TrafficMonitor::Title, Qt::Key_F12, [&monitor] { monitor.openMonitor(); }});
}

// Both callbacks hold window by reference and read it when they run, not now, so they see its
// state at that moment and it must outlive them.
void addConsoleEntry(ConsoleLauncher &console, const MainWindow &window)
{
    // A module the search found slow to start answering is given that long in the console too.
    console.setLatencyOf([&window](quint8 address, int baud) {
        for (const FoundModule &module : window.found()) {
            // Address and rate must both match: a module found at 6 and 9600 lends no latency to 6
            // at 115200.
            if (module.address == address && module.baud == baud)
                return module.latency;
        }
        return std::chrono::milliseconds(0);
    });
    WindowEntries::add(console, {RegisterConsole::Title, Qt::Key_F10, [&console, &window] {
                           console.openConsole(window.chosenPort(), window.chosenRate());
                       }});
}

void addToolOptions(QCommandLineParser &parser)
{
    parser.addOption({Status, QCoreApplication::translate("ToolEntries",
                                                          "每个读取数据的面板都显示通讯状态：应答、无应答、错误的次数，最后一次应答距今多久。")});
}

// Call after addToolOptions() and the parsing: isSet() warns about an undeclared option and
// returns false.
void applyToolOptions(const QCommandLineParser &parser, MainWindow &window)
{
    window.showPanelStatus(parser.isSet(Status));
}
