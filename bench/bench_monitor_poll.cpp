// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the traffic monitor to the line: the 2117 panel polling its simulated module
// in real time, once with no monitor and once with the monitor open and listening, at the
// rate given (115200 by default); both runs print the same figures as bench-panel-poll.

#include "app/appfont.h"
#include "app/toolentries.h"
#include "bench/benchsupport.h"
#include "bench/panelpoll.h"
#include "monitor/monitorlauncher.h"
#include "monitor/trafficmodel.h"
#include "monitor/trafficmonitor.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    const auto duration = std::chrono::seconds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30);
    const int baud = argc > 2 ? QByteArray(argv[2]).toInt() : 115200;

    std::printf("no monitor:   ");
    Bench::printFigures(2117, baud, duration, Bench::pollPanel(2117, baud, duration));

    Bench::ConsolePrompt prompt(false);
    MonitorLauncher launcher(prompt);
    addToolEntries(launcher);
    launcher.openMonitor();
    std::printf("monitor open: ");
    Bench::printFigures(2117, baud, duration, Bench::pollPanel(2117, baud, duration));
    std::printf("monitor rows: %d\n", launcher.monitor()->model().rowCount());
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
