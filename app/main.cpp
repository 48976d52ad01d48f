// qlix-2800r: the test and configuration tool on this machine's serial ports.

#include "app/appfont.h"
#include "app/qttranslation.h"
#include "link/deviceoption.h"
#include "link/serialportfactory.h"
#include "panels/frame/prompt.h"
#include "search/mainwindow.h"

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
    useCjkFont(app);
    if (!useQtChineseTranslation(app))
        std::fprintf(stderr, "qlix-2800r: Qt 的中文翻译未安装，标准按钮显示为英文\n");

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "QLIX-2800R 测试配置软件：搜索 RS-485 总线上的模块，测试并配置模块。\n"
        "串口号 COM1 … COM9 依次对应系统列出的串口（USB 适配器在前）；\n"
        "--device 为某个串口号指定设备，例如 /dev/serial/by-id/… 或 qlix-2800r-sim 给出的伪终端。"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示此帮助。"));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("串口号 N（1 到 9）使用设备 DEVICE；每个串口号可指定一次，可重复。"),
                                    QStringLiteral("N=DEVICE"));
    parser.addOptions({help, device});
    if (!parser.parse(QApplication::arguments()))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(QLatin1Char(' '))));
    const auto devices = DeviceOption::parseArguments(parser.values(device));
    if (const QString *error = std::get_if<QString>(&devices))
        return fail(*error);

    const SerialPortFactory ports(std::get<PortMap::ExplicitDevices>(devices));
    MessageBoxPrompt prompt;
    MainWindow window(ports, prompt);
    window.show();
    return QApplication::exec();
}
