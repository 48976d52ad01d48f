// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r-demo: the tool on a virtual line with one simulated module of each model,
// paced as a real line, and a window that shows the modules live and powers them off and on.

#include "app/appfont.h"
#include "app/commandline.h"
#include "app/demo/buswindow.h"
#include "app/toolentries.h"
#include "console/consolelauncher.h"
#include "monitor/monitorlauncher.h"
#include "kit/prompt.h"
#include "search/mainwindow.h"
#include "sim/modulespec.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "Demo", "QLIX-2800R 测试配置软件的演示：每个串口号都接在同一条虚拟总线上，\n"
                "总线上有每种型号的模拟模块各一个，另有一个窗口列出这些模块，可给模块断电、上电。\n"
                "不打开任何串口。"));
    CommandLine::addStandardOptions(parser);
    addToolOptions(parser);
}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine::nameProgram(QStringLiteral("qlix-2800r-demo"));
    CommandLine::answerWithoutDisplay(argc, argv, describe);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qlix.qlix2800r.demo"));

    CommandLine::speak(app, argc, argv);
    QCommandLineParser parser;
    describe(parser);
    if (const std::optional<QString> error = CommandLine::parseOptionsOnly(parser))
        return CommandLine::fail(*error);

    useCjkFont(app);

    VirtualBus bus(LineTiming::RealTime);
    bus.addModules(demoModules());
    const VirtualBusPortFactory ports(bus);
    MessageBoxPrompt prompt;
    // F12, or the menu of a right click on a window, opens the traffic monitor from every window.
    MonitorLauncher monitor(prompt);
    addToolEntries(monitor);
    MainWindow window(ports, prompt);
    // F10, or the same menu, opens the register console, at the main window's port and rate.
    ConsoleLauncher console(ports, prompt);
    addConsoleEntry(console, window);
    applyToolOptions(parser, window);
    window.show();

    BusWindow busWindow(bus);
    busWindow.show();
    busWindow.placeBeside(window);
    return QApplication::exec();
}
