// qlix-2800r-sim: serves simulated modules on a pseudo-terminal (or a device given), so
// any Modbus RTU master can talk to them, until SIGINT or SIGTERM.

#include "app/commandline.h"
#include "app/sim/busserver.h"
#include "app/sim/linedevice.h"
#include "app/cli/quitonsignal.h"
#include "app/sim/serveroptions.h"
#include "sim/modulespec.h"
#include "sim/virtualbus.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine::speak(app, argc, argv);
    CommandLine::nameProgram(QStringLiteral("qlix-2800r-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves simulated QLIX modules on a new pseudo-terminal and prints its path on the first\n"
        "line of standard output. On the pseudo-terminal the modules hear requests at the speed\n"
        "the master sets on it (until it sets one: --rate), 28800 included. With DEVICE, for\n"
        "example one end of a socat pair, they hear at --rate. A request is the bytes between two\n"
        "silences of more than 3.5 characters at that speed (1.75 ms above 19200 baud)."));
    CommandLine::addStandardOptions(parser);
    const QCommandLineOption moduleOption({QStringLiteral("m"), QStringLiteral("module")},
                                          QStringLiteral("A module MODEL:ADDRESS:RATE[:LATENCY], e.g. 2412:6:9600 or, "
                                                         "answering 30 ms after a request, 2412:6:9600:30; repeat for "
                                                         "more, each at an address and rate of its own. "
                                                         "Default: one of each model, as in the demo."),
                                          QStringLiteral("spec"));
    const QCommandLineOption rateOption({QStringLiteral("r"), QStringLiteral("rate")},
                                        QStringLiteral("The line rate, RATE or RATE,n,8,1 (default 9600)."), QStringLiteral("baud"),
                                        QStringLiteral("9600"));
    const QCommandLineOption realTimeOption(QStringLiteral("real-time"),
                                            QStringLiteral("Pace replies as on a real line: a module starts answering 3 ms "
                                                           "(its latency) after the request's last byte, and its bytes come "
                                                           "at the line rate, handed over every millisecond as a USB adapter "
                                                           "in low-latency mode does."));
    const QCommandLineOption latencyOption(QStringLiteral("latency"),
                                           QStringLiteral("With --real-time, every module without a latency of its own "
                                                          "(MODEL:ADDRESS:RATE:LATENCY) starts answering MS milliseconds "
                                                          "after the request, 0 to 1000."),
                                           QStringLiteral("MS"));
    parser.addOptions({moduleOption, rateOption, realTimeOption, latencyOption});
    parser.addPositionalArgument(QStringLiteral("device"), QStringLiteral("Serve this device instead of a new pseudo-terminal."),
                                 QStringLiteral("[device]"));
    if (const std::optional<QString> error = CommandLine::parse(parser))
        return CommandLine::fail(*error);

    QString error;
    const std::optional<int> baud = ServerOptions::lineRate(parser.value(rateOption), error);
    if (!baud)
        return CommandLine::fail(error);
    std::optional<QList<ModuleSpec>> modules = ServerOptions::modules(parser.values(moduleOption), error);
    if (!modules)
        return CommandLine::fail(error);
    if (parser.isSet(latencyOption) && !ServerOptions::applyLatency(parser.value(latencyOption), *modules, error))
        return CommandLine::fail(error);
    if (!ServerOptions::latencyNeedsRealTime(*modules, parser.isSet(realTimeOption), error))
        return CommandLine::fail(error);
    if (parser.positionalArguments().size() > 1)
        return CommandLine::fail(QStringLiteral("one device at most"));

    const std::unique_ptr<LineDevice> line = parser.positionalArguments().isEmpty()
                                                 ? LineDevice::createPty(*baud, error)
                                                 : LineDevice::openDevice(parser.positionalArguments().first(), *baud, error);
    if (!line)
        return CommandLine::fail(error);

    VirtualBus bus(parser.isSet(realTimeOption) ? LineTiming::RealTime : LineTiming::Instant);
    bus.addModules(*modules);
    QuitOnSignal quitOnSignal;
    BusServer server(bus, *line);

    std::printf("%s\n", qPrintable(line->path()));
    std::fflush(stdout);
    for (const ModuleSpec &spec : *modules) {
        QString line = QStringLiteral("QLIX-%1R at address %2, %3 baud").arg(spec.model).arg(spec.address).arg(spec.baud);
        if (parser.isSet(realTimeOption)) {
            const auto latency = spec.latency ? *spec.latency : std::chrono::duration_cast<std::chrono::milliseconds>(DeliveryPlan::Turnaround);
            line += QStringLiteral(", answering %1 ms after a request").arg(latency.count());
        }
        std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    return app.exec();
}
