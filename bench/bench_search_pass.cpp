// SPDX-License-Identifier: GPL-3.0-or-later
// One search pass on the virtual bus in real time, at 9600 and at 1200 baud, with a
// module at the last address: how long the pass takes against its nominal length, what
// it costs in CPU, and whether the module at 254 is listed.

#include "app/appfont.h"
#include "bench/benchsupport.h"
#include "link/commport.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

void onePass(int baud, double nominalSeconds)
{
    VirtualBus bus(LineTiming::RealTime);
    bus.addModule(2117, 254, baud);
    const VirtualBusPortFactory ports(bus);
    Bench::ConsolePrompt prompt(true);
    MainWindow window(ports, prompt);
    window.findChild<QComboBox *>("Combo_Baud")->setCurrentText(QString::number(baud));

    const QString chosen = window.port().settings();
    const double cpuBefore = Bench::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    window.searchFromTheStart();
    // The pass is over when the port moves on to the next rate.
    const bool ended = Bench::runUntil([&] { return window.port().settings() != chosen && window.sweep().PassIndex() > 0; },
                                       std::chrono::milliseconds(qint64(nominalSeconds * 2000)));
    const double seconds = double(wall.elapsed()) / 1000.0;
    const double cpu = Bench::cpuSeconds() - cpuBefore;
    window.openOrClose(); // ends the search

    const auto *grid = window.findChild<ResultsGrid *>("MSFlexGrid");
    const bool found = grid->text(1, 2) == QStringLiteral("254");
    std::printf("pass at %6d baud: %s%.1f s wall (nominal %.1f s), %.2f s CPU, module at 254 %s\n", baud,
                ended ? "" : "over ", seconds, nominalSeconds, cpu, found ? "found" : "NOT found");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    onePass(9600, 50.8);
    onePass(1200, 127.0);
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
