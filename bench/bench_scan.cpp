// One full pass of qlix-2800r-scan's scanner at 9600 baud on the virtual bus in real time,
// at the window's period and with --quick, with a module at the last address: the wall
// time against the nominal length of the pass, the CPU time, and whether the module at
// 254 was found.

#include "app/scan/scanner.h"
#include "bench/benchsupport.h"
#include "search/searchsweep.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

constexpr int Baud = 9600;

void onePass(const char *name, SearchPace pace)
{
    VirtualBus bus(LineTiming::RealTime);
    bus.addModule(2117, SearchSweep::LastAddress, Baud);
    Scanner scanner(std::make_unique<VirtualBusPort>(bus), SearchSweep::FirstAddress, SearchSweep::LastAddress, {Baud},
                    pace);
    bool over = false;
    QObject::connect(&scanner, &Scanner::finished, [&] { over = true; });
    QObject::connect(&scanner, &Scanner::failed, [&](const QString &message) {
        std::printf("  port error: %s\n", qPrintable(message));
        over = true;
    });

    // The pass ends on the tick after the one that queried 254.
    const double nominal = double((scanner.queries() + 1) * pace.at(Baud).count()) / 1000.0;
    const double cpuBefore = Bench::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    scanner.start();
    const bool ended = Bench::runUntil([&] { return over; }, std::chrono::milliseconds(qint64(nominal * 2000)));
    const double seconds = double(wall.elapsed()) / 1000.0;
    const bool found = !scanner.found().isEmpty() && scanner.found().constFirst().address == SearchSweep::LastAddress;
    std::printf("pass at %d baud, %-6s %3lld ms an address: %s%.1f s wall (nominal %.1f s), %.2f s CPU, module at 254 %s\n",
                Baud, name, qlonglong(pace.at(Baud).count()), ended ? "" : "over ", seconds, nominal,
                Bench::cpuSeconds() - cpuBefore, found ? "found" : "NOT found");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    onePass("window", SearchPace{});
    onePass("quick", SearchPace::quick());
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
