// SPDX-License-Identifier: GPL-3.0-or-later
// The search of all eight rates and every address on qlix-2800r-sim's pty in real time,
// through the serial port as on a real line, with modules at addresses 1 and 254 at 1200,
// 9600 and 115200 baud: the quick search against its floor, the window's search against
// its nominal 558.8 s, and the quick search once more with one module answering 30 ms late.
// Then the cost of a late module: the quick search of every address at 9600 with a module
// at 6 answering 0 … 80 ms late and a prompt one at 7, against the same pass with none late.
// The quick search once more through ser2net by RFC 2217 on the loopback, without ser2net's
// chardelay and with its default one, against the pty's time. Every run says how many of
// the modules it found. --quick-only leaves out the window's search, which takes over nine
// minutes; --network-only runs only the quick search on the pty and through ser2net.

#include "app/scan/scanner.h"
#include "app/scan/scanoptions.h"
#include "bench/benchsupport.h"
#include "bench/simserver.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "link/serialportfactory.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "search/searchsweep.h"
#include "bench/ser2net.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Times whole searches against a simulator server and compares the modules found with those
// placed. Each search starts a server of its own, reaches its pty through a port factory and
// returns an Outcome, which report() sets against a reference time: the computed floor for the
// quick search, this constant for the window's. The quick search drives a Scanner directly, while
// the window's search clicks the real buttons and reads the results grid.
constexpr double WindowNominalSeconds = 558.8;
// An arbitrary key: the factory maps it to the server's pty, and the port must be set to the same
// number to reach it.
constexpr int DevicePort = 1;

using Placed = std::set<std::pair<int, int>>; // address, baud

// main() makes the entry at index 2 the late one, so a change of order changes which module is
// slow.
const QStringList Modules{
    QStringLiteral("2117:1:1200"),   QStringLiteral("2246:254:1200"), QStringLiteral("2412:1:9600"),
    QStringLiteral("2974:254:9600"), QStringLiteral("2533:1:115200"), QStringLiteral("2961:254:115200"),
};

// Takes the second and third fields, so 2412:1:9600 becomes {1, 9600}; a latency in a fourth field
// is ignored. As a set, the result compares equal whatever order the modules are found in.
Placed placed(const QStringList &modules)
{
    Placed where;
    for (const QString &module : modules)
        where.insert({module.section(QLatin1Char(':'), 1, 1).toInt(), module.section(QLatin1Char(':'), 2, 2).toInt()});
    return where;
}

struct Outcome {
    bool ran = false;
    double seconds = 0;
    double cpu = 0;
    Placed found;
    QList<FoundModule> modules;
    QList<int> askedAgain; // the addresses a quick search went back to
};

// The line time of one address at every rate, without and with the first-byte allowance.
std::pair<double, double> floors(milliseconds firstByte)
{
    microseconds line{0};
    for (const int baud : SearchSweep::RateTable())
        line += (SearchSweep::LastAddress - SearchSweep::FirstAddress + 1)
                * (LineTime::ofBytes(LineTime::FrameBytes, baud) + LineTime::silence(baud));
    // Eight rates times 254 addresses make 2032 queries, so each millisecond of first-byte
    // allowance adds 2.032 s to the floor.
    const int queries = int(SearchSweep::RateTable().size()) * (SearchSweep::LastAddress - SearchSweep::FirstAddress + 1);
    const double bare = double(line.count()) / 1e6;
    return {bare, bare + queries * double(firstByte.count()) / 1000.0};
}

// The line a search goes through: the simulator's pty itself, or ser2net in front of it.
enum class Through { Pty, Rfc2217, Rfc2217CharDelay };

Outcome quickSearch(const QStringList &modules, const QList<int> &rates = ScanOptions::allRates(),
                    Through through = Through::Pty)
{
    Outcome outcome;
    Bench::SimServer server(modules);
    if (server.device().isEmpty()) {
        std::printf("  qlix-2800r-sim did not start\n");
        return outcome;
    }
    QString line = server.device();
    std::optional<Ser2net> serialServer;
    if (through != Through::Pty) {
        serialServer.emplace(server.device(), Ser2net::Mode::Rfc2217,
                             through == Through::Rfc2217 ? Ser2net::CharDelay::Off : Ser2net::CharDelay::Default);
        if (!serialServer->start()) {
            std::printf("  %s\n", qPrintable(serialServer->error()));
            return outcome;
        }
        line = serialServer->url();
    }
    std::unique_ptr<CommPort> port = SerialPortFactory({{DevicePort, line}}).create();
    port->setCommPort(DevicePort);
    Scanner scanner(std::move(port), SearchSweep::FirstAddress, SearchSweep::LastAddress, rates, SearchPace::quick());
    QEventLoop loop;
    QObject::connect(&scanner, &Scanner::finished, &loop, &QEventLoop::quit);
    QObject::connect(&scanner, &Scanner::failed, &loop, [&](const QString &message) {
        std::printf("  port error: %s\n", qPrintable(message));
        loop.quit();
    });
    QObject::connect(&scanner, &Scanner::askingAgain, &loop, [&](quint8 from) { outcome.askedAgain << from; });
    QTimer::singleShot(10min, &loop, &QEventLoop::quit);

    const double cpuBefore = Bench::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(0, &scanner, &Scanner::start);
    loop.exec();
    outcome.seconds = double(wall.elapsed()) / 1000.0;
    outcome.cpu = Bench::cpuSeconds() - cpuBefore;
    for (const FoundModule &module : scanner.found())
        outcome.found.insert({module.address, module.baud});
    outcome.modules = scanner.found();
    outcome.ran = true;
    return outcome;
}

// A module at 6 answering latency ms after its query, a prompt one at 7, all of 9600 searched.
void lateModuleCosts()
{
    std::printf("a late module at 6 and a prompt one at 7, quick search of 9600, addresses 1 … 254:\n");
    std::optional<double> none;
    for (const int latency : {0, 10, 19, 21, 30, 38, 40, 45, 60, 80}) {
        const QStringList modules{QStringLiteral("2412:6:9600:%1").arg(latency), QStringLiteral("2424:7:9600")};
        const Outcome outcome = quickSearch(modules, {9600});
        if (!outcome.ran)
            continue;
        if (!none)
            none = outcome.seconds;
        QStringList found;
        for (const FoundModule &module : outcome.modules)
            found << QStringLiteral("%1 (%2 ms)").arg(module.address).arg(module.latency.count());
        QStringList again;
        for (const int address : outcome.askedAgain)
            again << QString::number(address);
        std::printf("  %2d ms: %.2f s (+%.2f s), found %s%s%s\n", latency, outcome.seconds, outcome.seconds - *none,
                    qPrintable(found.join(QStringLiteral(", "))), outcome.found == placed(modules) ? "" : " (NOT both)",
                    again.isEmpty() ? "" : qPrintable(QStringLiteral(", asked again from ") + again.join(QStringLiteral(", "))));
    }
}

Outcome windowSearch(const QStringList &modules)
{
    Outcome outcome;
    Bench::SimServer server(modules);
    if (server.device().isEmpty()) {
        std::printf("  qlix-2800r-sim did not start\n");
        return outcome;
    }
    const SerialPortFactory ports({{DevicePort, server.device()}});
    Bench::ConsolePrompt prompt(true);
    MainWindow window(ports, prompt);
    // The buttons and the grid are found by object name; findChild gives null for a name the
    // window does not use, so a rename there must be made here too.
    auto *stop = window.findChild<QPushButton *>(QStringLiteral("Command_Stop"));
    window.findChild<QPushButton *>(QStringLiteral("Command_Open"))->click();

    const double cpuBefore = Bench::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // The click runs its handler before it returns, and the wait relies on the stop button being
    // enabled by then, or it would end at once. The limit is twice the nominal time, about 1117.6
    // s; reaching it is not reported apart from the time itself.
    window.findChild<QPushButton *>(QStringLiteral("Command_Type"))->click();
    // The search is over when its stop button goes off.
    (void)Bench::runUntil([&] { return !stop->isEnabled(); }, milliseconds(qint64(2 * WindowNominalSeconds * 1000)));
    outcome.seconds = double(wall.elapsed()) / 1000.0;
    outcome.cpu = Bench::cpuSeconds() - cpuBefore;
    const auto *grid = window.findChild<ResultsGrid *>(QStringLiteral("MSFlexGrid"));
    // Starts below row 0 and stops at the first row with an empty address in column 2; column 3
    // holds the rate.
    for (int row = 1; !grid->text(row, 2).isEmpty(); ++row)
        outcome.found.insert({grid->text(row, 2).toInt(), grid->text(row, 3).toInt()});
    outcome.ran = true;
    return outcome;
}

void report(const char *what, const Outcome &outcome, double against, const char *againstName, const Placed &expected)
{
    if (!outcome.ran)
        return;
    // The counts alone could agree with a module found at a wrong place, so the sets themselves
    // are compared for the note at the end.
    std::printf("%s: %.1f s wall (%.4f x %s), %.2f s CPU, %zu of %zu modules found%s\n", what, outcome.seconds,
                outcome.seconds / against, againstName, outcome.cpu, outcome.found.size(), expected.size(),
                outcome.found == expected ? "" : " (NOT all, or others)");
    for (const int address : outcome.askedAgain)
        std::printf("  asked again from address %d\n", address);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool quickOnly = QCoreApplication::arguments().contains(QStringLiteral("--quick-only"));
    const bool networkOnly = QCoreApplication::arguments().contains(QStringLiteral("--network-only"));
    const Placed expected = placed(Modules);
    std::printf("eight rates, addresses 1 … 254, on qlix-2800r-sim's pty in real time; modules %s\n",
                qPrintable(Modules.join(QStringLiteral(", "))));

    const auto [bare, floor] = floors(SearchPace::DefaultFirstByte);
    std::printf("floor: %.1f s of queries and silences on the line, %.1f s with %lld ms for each first byte\n", bare,
                floor, qlonglong(SearchPace::DefaultFirstByte.count()));

    const Outcome quick = quickSearch(Modules);
    report("quick search", quick, floor, "the floor", expected);
    std::printf("  %.4f x the floor without the allowance\n", quick.seconds / bare);

    if (!networkOnly) {
        QStringList late = Modules;
        late[2] += QStringLiteral(":30");
        const Outcome slow = quickSearch(late);
        report(qPrintable(QStringLiteral("quick search, %1 answering 30 ms late").arg(late[2])), slow, floor, "the floor",
               expected);
        if (quick.ran && slow.ran)
            std::printf("  the late module cost %.1f s\n", slow.seconds - quick.seconds);
    }

    // The same search behind a serial server on the loopback, by RFC 2217: what the network
    // and the server's own holding of replies add.
    std::printf("the quick search through ser2net by RFC 2217 on the loopback, against the pty's %.1f s:\n", quick.seconds);
    for (const auto &[through, what] : {std::pair{Through::Rfc2217, "chardelay: false"},
                                        std::pair{Through::Rfc2217CharDelay, "ser2net's default chardelay"}}) {
        const Outcome network = quickSearch(Modules, ScanOptions::allRates(), through);
        if (network.ran && quick.ran)
            std::printf("  %s: %.1f s (%.3f x the pty's), %.2f s CPU, %zu of %zu modules found%s\n", what, network.seconds,
                        network.seconds / quick.seconds, network.cpu, network.found.size(), expected.size(),
                        network.found == expected ? "" : " (NOT all, or others)");
        for (const int address : network.askedAgain)
            std::printf("    asked again from address %d\n", address);
    }

    if (networkOnly)
        return 0;
    lateModuleCosts();

    if (!quickOnly) {
        const Outcome window = windowSearch(Modules);
        report("window's search", window, WindowNominalSeconds, "558.8 s", expected);
    }
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
