// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r-sim: serves simulated modules on a pseudo-terminal (or a device given), so
// any Modbus RTU master can talk to them, until SIGINT or SIGTERM.

#include "app/commandline.h"
#include "app/sim/busserver.h"
#include "app/sim/linedevice.h"
#include "app/sim/netbusserver.h"
#include "app/cli/quitonsignal.h"
#include "app/sim/serveroptions.h"
#include "link/netline.h"
#include "sim/modulespec.h"
#include "sim/virtualbus.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

// Checks the rate and module options, opens the line, then puts one VirtualBus behind the line's
// server and any network servers, all run by a single event loop. The path and the URLs go to
// standard output, the list of modules to standard error. The servers hold references to the bus
// and the line; they are declared after them and so are destroyed before them.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine::speak(app, argc, argv);
    CommandLine::nameProgram(QStringLiteral("qlix-2800r-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "在新的伪终端上提供模拟的 QLIX 模块，并在标准输出的第一行印出它的路径。在伪终端上，\n"
        "模块按主站在其上设置的速率听取请求（主站设置之前按 --rate），28800 也可以。给出 DEVICE\n"
        "（例如 socat 所建一对伪终端的一端）时，模块按 --rate 听取。一个请求是该速率下两段长于\n"
        "3.5 个字符的静默之间的字节（19200 波特以上为 1.75 ms）。"));
    CommandLine::addStandardOptions(parser);
    const QCommandLineOption moduleOption(
        {QStringLiteral("m"), QStringLiteral("module")},
        QCoreApplication::translate("main", "一个模块 MODEL:ADDRESS:RATE[:LATENCY]，例如 2412:6:9600，或在请求后 "
                                            "30 ms 应答的 2412:6:9600:30；可重复，每个模块有自己的地址和波特率。"
                                            "默认：每种型号一个，与演示相同。"),
        QStringLiteral("spec"));
    // With the default given as text, lineRate() checks it the same way as a rate that was typed.
    const QCommandLineOption rateOption(
        {QStringLiteral("r"), QStringLiteral("rate")},
        QCoreApplication::translate("main", "线路速率，RATE 或 RATE,n,8,1（默认 9600）。"), QStringLiteral("baud"),
        QStringLiteral("9600"));
    const QCommandLineOption realTimeOption(
        QStringLiteral("real-time"),
        QCoreApplication::translate("main", "按真实线路的节奏应答：模块在请求的最后一个字节之后 3 ms（它的延迟）"
                                            "开始应答，应答的字节按线路速率到来，每毫秒交出一次，与低延迟模式下的 "
                                            "USB 适配器相同。"));
    const QCommandLineOption latencyOption(
        QStringLiteral("latency"),
        QCoreApplication::translate("main", "与 --real-time 一起用：每个没有自己延迟（MODEL:ADDRESS:RATE:LATENCY）"
                                            "的模块在请求之后 MS 毫秒开始应答，0 到 1000。"),
        QStringLiteral("MS"));
    const QCommandLineOption tcpOption(
        QStringLiteral("tcp"),
        QCoreApplication::translate("main", "同时在 TCP 端口 PORT 上像串口服务器一样提供模块：RTU 帧原样收发，线路速率为 "
                                            "--rate。PORT 为 0 时选一个空闲端口。印出的第二行起是每个网络端口的 URL。"),
        QStringLiteral("PORT"));
    const QCommandLineOption mbtcpOption(
        QStringLiteral("mbtcp"),
        QCoreApplication::translate("main", "同时在 TCP 端口 PORT 上像 Modbus 的 TCP 网关一样提供模块：单元号即地址，"
                                            "没有模块应答时回答异常 0x0B，线路速率为 --rate。PORT 为 0 时选一个空闲端口。"),
        QStringLiteral("PORT"));
    parser.addOptions({moduleOption, rateOption, realTimeOption, latencyOption, tcpOption, mbtcpOption});
    parser.addPositionalArgument(QStringLiteral("device"),
                                 QCoreApplication::translate("main", "提供这个设备，而不是新的伪终端。"),
                                 QStringLiteral("[device]"));
    if (const std::optional<QString> error = CommandLine::parse(parser))
        return CommandLine::fail(*error);

    QString error;
    const std::optional<int> baud = ServerOptions::lineRate(parser.value(rateOption), error);
    if (!baud)
        return CommandLine::fail(error);
    // Not const, because --latency fills in the latencies that the specs leave open.
    std::optional<QList<ModuleSpec>> modules = ServerOptions::modules(parser.values(moduleOption), error);
    if (!modules)
        return CommandLine::fail(error);
    if (parser.isSet(latencyOption) && !ServerOptions::applyLatency(parser.value(latencyOption), *modules, error))
        return CommandLine::fail(error);
    // Must follow applyLatency(): that is how --latency without --real-time is refused. With
    // "--latency 30" alone, 2412:6:9600 has just been given 30 ms, and this check finds it.
    if (!ServerOptions::latencyNeedsRealTime(*modules, parser.isSet(realTimeOption), error))
        return CommandLine::fail(error);
    if (parser.positionalArguments().size() > 1)
        return CommandLine::fail(QCoreApplication::translate("main", "最多一个设备"));

    // Opened before anything is printed, so a line that cannot be set up leaves no path on
    // standard output.
    const std::unique_ptr<LineDevice> line = parser.positionalArguments().isEmpty()
                                                 ? LineDevice::createPty(*baud, error)
                                                 : LineDevice::openDevice(parser.positionalArguments().first(), *baud, error);
    if (!line)
        return CommandLine::fail(error);

    // The timing belongs to the bus, so --real-time holds for the network ports as well as for the
    // line.
    VirtualBus bus(parser.isSet(realTimeOption) ? LineTiming::RealTime : LineTiming::Instant);
    bus.addModules(*modules);
    QuitOnSignal quitOnSignal;
    BusServer server(bus, *line);

    std::printf("%s\n", qPrintable(line->path()));
    // Ties an option to its server's mode and to the kind of URL printed for it. The option is
    // held by reference, which is sound because the options live until main() returns.
    struct Served {
        const QCommandLineOption &option;
        NetBusServer::Mode mode;
        LineKind kind;
    };
    std::vector<std::unique_ptr<NetBusServer>> netServers;
    // This order fixes the output: the URL for --tcp comes before the one for --mbtcp, however
    // they were typed. With --mbtcp alone, its URL is the second line.
    for (const Served &served : {Served{tcpOption, NetBusServer::Mode::Raw, LineKind::Tcp},
                                 Served{mbtcpOption, NetBusServer::Mode::Gateway, LineKind::ModbusTcp}}) {
        if (!parser.isSet(served.option))
            continue;
        // The option's own name goes along for the error message, which then starts with "--tcp"
        // or "--mbtcp".
        const std::optional<quint16> port = ServerOptions::tcpPort(served.option.names().constFirst(), parser.value(served.option), error);
        if (!port)
            return CommandLine::fail(error);
        // Held by pointer because a QObject can be neither copied nor moved, as a growing vector
        // would need. The reference is good only until the next emplace_back(), so it is not used
        // beyond this turn of the loop.
        auto &netServer = netServers.emplace_back(std::make_unique<NetBusServer>(bus, served.mode, *baud));
        const std::optional<quint16> listening = netServer->listen(*port, error);
        if (!listening)
            return CommandLine::fail(error);
        // Built from the port really listened on: for port 0 that is the one the system chose, not
        // the 0 that was asked for. The server listens on every address, but the URL names the
        // loopback one.
        const NetLine url{served.kind, QStringLiteral("127.0.0.1"), *listening};
        std::printf("%s\n", qPrintable(url.url()));
    }
    // Standard output is fully buffered when it goes to a pipe, and exec() does not return while
    // the server runs. Without the flush, a program reading the path from a pipe could wait for it
    // in vain.
    std::fflush(stdout);
    for (const ModuleSpec &spec : *modules) {
        // Within this loop, line is the text to print and hides the LineDevice of the same name.
        QString line = QCoreApplication::translate("main", "QLIX-%1R，地址 %2，%3 波特").arg(spec.model).arg(spec.address).arg(spec.baud);
        if (parser.isSet(realTimeOption)) {
            // A module with no latency of its own is listed with the bus's usual turnaround, cut
            // to whole milliseconds.
            const auto latency = spec.latency ? *spec.latency : std::chrono::duration_cast<std::chrono::milliseconds>(DeliveryPlan::Turnaround);
            line += QCoreApplication::translate("main", "，请求后 %1 ms 应答").arg(latency.count());
        }
        std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    // Returns the code given to exit(), which is 1 when BusServer loses its line.
    return app.exec();
}
