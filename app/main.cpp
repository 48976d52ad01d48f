// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r: the test and configuration tool on this machine's serial ports.

#include "app/appfont.h"
#include "app/commandline.h"
#include "app/toolentries.h"
#include "console/consolelauncher.h"
#include "link/deviceoption.h"
#include "link/networklines.h"
#include "link/serialportfactory.h"
#include "monitor/monitorlauncher.h"
#include "kit/prompt.h"
#include "search/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

const QString Device = QStringLiteral("device");
const QString NetworkAllowance = CommandLine::networkAllowanceOption().names().constFirst();

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("main",
        "QLIX-2800R 测试配置软件：搜索 RS-485 总线上的模块，测试并配置模块。\n"
        "串口号 COM1 … COM9 依次对应系统列出的串口（USB 适配器在前）；\n"
        "--device 为某个串口号指定设备，例如 /dev/serial/by-id/… 或 qlix-2800r-sim 给出的伪终端，\n"
        "或网络线路：tcp://主机:端口、rfc2217://主机:端口、mbtcp://主机[:端口]。"));
    CommandLine::addStandardOptions(parser);
    addToolOptions(parser);
    parser.addOption({Device,
                      QCoreApplication::translate("main", "串口号 N（1 到 9）使用设备 DEVICE，或 DEVICE 所写的网络线路（URL）；每个串口号可指定一次，可重复。"),
                      QStringLiteral("N=DEVICE")});
    parser.addOption(CommandLine::networkAllowanceOption());
}

std::optional<QString> checkDevices(const QCommandLineParser &parser)
{
    const auto devices = DeviceOption::parseArguments(parser.values(Device));
    if (const QString *error = std::get_if<QString>(&devices))
        return *error;
    QString error;
    if (parser.isSet(NetworkAllowance) && !CommandLine::networkAllowance(parser.value(NetworkAllowance), error))
        return error;
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine::nameProgram(QStringLiteral("qlix-2800r"));
    CommandLine::answerWithoutDisplay(argc, argv, describe, checkDevices);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qlix.qlix2800r"));

    // Qt's own texts too, its messages about the command line among them.
    const bool qtSpeaks = CommandLine::speak(app, argc, argv);
    QCommandLineParser parser;
    describe(parser);
    if (const std::optional<QString> error = CommandLine::parseOptionsOnly(parser, checkDevices))
        return CommandLine::fail(*error);

    useCjkFont(app);
    if (!qtSpeaks)
        std::fprintf(stderr, "qlix-2800r: %s\n",
                     qUtf8Printable(QCoreApplication::translate("main", "Qt 的中文翻译未安装，标准按钮显示为英文")));

    const auto devices = std::get<PortMap::ExplicitDevices>(DeviceOption::parseArguments(parser.values(Device)));
    SerialPortFactory ports(devices);
    if (parser.isSet(NetworkAllowance)) {
        QString unused;
        ports.setNetworkAllowance(CommandLine::networkAllowance(parser.value(NetworkAllowance), unused));
    }
    // The lines behind Ethernet added while the tool runs, for every window.
    NetworkLines networkLines(devices, [&ports](int number, const QString &url) { ports.mapDevice(number, url); });
    MessageBoxPrompt prompt;
    // F12, or the menu of a right click on a window, opens the traffic monitor from every window.
    MonitorLauncher monitor(prompt);
    addToolEntries(monitor);
    MainWindow window(ports, prompt);
    window.offerNetworkPorts(networkLines);
    // F10, or the same menu, opens the register console, at the main window's port and rate.
    ConsoleLauncher console(ports, prompt);
    console.offerNetworkLines(networkLines);
    addConsoleEntry(console, window);
    applyToolOptions(parser, window);
    window.show();
    return QApplication::exec();
}
