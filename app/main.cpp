// qlix-2800r: the test and configuration tool on this machine's serial ports.

#include "app/appfont.h"
#include "app/qttranslation.h"
#include "link/deviceoption.h"
#include "link/serialportfactory.h"
#include "monitor/monitorlauncher.h"
#include "panels/frame/prompt.h"
#include "search/mainwindow.h"

#include "qlixversion.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

constexpr int BadArguments = 2;

int fail(const QString &message)
{
    std::fprintf(stderr, "qlix-2800r: %s\n", qPrintable(message));
    return BadArguments;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qlix-2800r"));
    QApplication::setApplicationVersion(QString::fromLatin1(QlixVersion));
    useCjkFont(app);
    if (!useQtChineseTranslation(app))
        std::fprintf(stderr, "qlix-2800r: Qt 的中文翻译未安装，标准按钮显示为英文\n");

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "QLIX-2800R 测试配置软件：搜索 RS-485 总线上的模块，测试并配置模块。\n"
        "串口号 COM1 … COM9 依次对应系统列出的串口（USB 适配器在前）；\n"
        "--device 为某个串口号指定设备，例如 /dev/serial/by-id/… 或 qlix-2800r-sim 给出的伪终端。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("串口号 N（1 到 9）使用设备 DEVICE；每个串口号可指定一次，可重复。"),
                                    QStringLiteral("N=DEVICE"));
    parser.addOption(device);
    if (!parser.parse(QApplication::arguments()))
        return fail(parser.errorText());
    // Qt prints the help (--help-all with its own options) or the version and ends the program.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version))
        parser.process(QApplication::arguments());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(QLatin1Char(' '))));
    const auto devices = DeviceOption::parseArguments(parser.values(device));
    if (const QString *error = std::get_if<QString>(&devices))
        return fail(*error);

    const SerialPortFactory ports(std::get<PortMap::ExplicitDevices>(devices));
    MessageBoxPrompt prompt;
    // F12, or the menu of a right click on a window, opens the traffic monitor from every window.
    MonitorLauncher monitor(prompt);
    app.installEventFilter(&monitor);
    MainWindow window(ports, prompt);
    window.show();
    return QApplication::exec();
}
