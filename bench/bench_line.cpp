// SPDX-License-Identifier: GPL-3.0-or-later
// The line's cycle back to back over the eight polled models, simulated in real time by
// qlix-2800r-sim on its pty: all at 9600 baud, four at 9600 and four at 115200, and the same
// with one of them silent, and all at 115200 to show that rate alone. Prints the polls a second
// against the line's limit, computed per cycle: for each module that answers its request and
// reply on the line, its latency and two silences of 3.5 characters; for a silent one its whole
// answer's time; for each rate group the measured cost of changing the port's rate. A module's
// latency is what the search measures of it: from the request's end to the reply's start, less
// 3.5 characters; the simulator's modules take a request as ended only after its own silence
// (1.75 ms above 19200 baud, as the Modbus rules fix it), then answer 3 ms later. Also printed
// against the limit with a latency of those 3 ms alone. With --soak, one run of ten minutes (or the
// seconds given) recording to a file, and the growth of its resident memory after the first
// minute and its descriptors.
//
//   bench-line [SECONDS]          each run SECONDS long (default 60)
//   bench-line --soak [SECONDS]   the long run (default 600)

#include "bench/benchsupport.h"
#include "bench/simserver.h"
#include "line/linecycle.h"
#include "line/linerecorder.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "link/serialportfactory.h"
#include "readings/modelreadings.h"
#include "sim/rtuframer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// How long after a request has ended, to a module, qlix-2800r-sim's modules start answering.
constexpr milliseconds SimTurnaround{3};
const QStringList Models{"2117", "2371", "2412", "2418", "2424", "2427", "2961", "2974"};

struct Run {
    const char *name;
    QList<int> rates;   // per model, in Models' order
    int silent = 0;     // the address of the one that does not answer; 0: none
};

QList<LineModule> lineOf(const Run &run)
{
    QList<LineModule> modules;
    for (int n = 0; n < Models.size(); ++n) {
        LineModule module;
        module.model = Models.at(n);
        module.address = quint8(n + 1);
        module.baud = run.rates.at(n);
        modules << module;
    }
    return modules;
}

// A simulated module's latency as the search measures it: its turnaround after its own silence
// that ends a request, less the 3.5 characters the line counts anyway.
microseconds measuredLatency(int baud)
{
    return SimTurnaround + duration_cast<microseconds>(RtuFramer::gapAt(baud)) - LineTime::silence(baud);
}

// With the turnaround alone, as if a module took a request as ended after 3.5 characters at
// every rate.
microseconds turnaroundOnly(int)
{
    return SimTurnaround;
}

// The line's own time of a cycle, without changing rates.
microseconds lineTimeOf(const QList<LineModule> &modules, int silent, microseconds (*latency)(int) = &measuredLatency)
{
    microseconds total{0};
    for (const LineModule &module : modules) {
        const RequestFrame request(module.readings()->poll(module.address));
        if (module.address == silent)
            total += PollRun::answerTime(request, module.baud, module.latency);
        else
            total += LineTime::ofBytes(request.lineLength(), module.baud) + LineTime::ofBytes(request.replyLength(), module.baud)
                   + latency(module.baud) + 2 * LineTime::silence(module.baud);
    }
    return total;
}

struct Figures {
    int cycles = 0;
    int polls = 0;      // in the cycles counted
    int valid = 0;
    double seconds = 0;
    double rateChangeMs = 0; // a change's mean
    int groups = 0;
    double limitCycleMs = 0;
    double turnaroundLimitCycleMs = 0;
    long residentGrowthKiB = 0;
    qsizetype descriptorsBefore = 0;
    qsizetype descriptorsAfter = 0;
};

std::optional<Figures> measure(const Run &run, seconds duration, bool soak)
{
    QStringList specs;
    const QList<LineModule> modules = lineOf(run);
    for (const LineModule &module : modules) {
        if (module.address != run.silent)
            specs << QStringLiteral("%1:%2:%3").arg(module.model).arg(module.address).arg(module.baud);
    }
    const Bench::SimServer server(specs);
    if (server.device().isEmpty()) {
        std::printf("qlix-2800r-sim did not start\n");
        return std::nullopt;
    }
    const SerialPortFactory serial(PortMap::ExplicitDevices{{1, server.device()}});
    const std::unique_ptr<CommPort> port = serial.create();
    port->setCommPort(1);
    port->setUpLine(modules.first().baud);
    LineCycle cycle(*port, modules);
    QTemporaryDir dir;
    LineRecorder recorder;
    if (soak && recorder.startFile(dir.filePath(QStringLiteral("line.csv"))))
        return std::nullopt;

    // Counted from the end of the first cycle, once the settings are read and the port is set up.
    Figures figures;
    int polls = 0;
    int valid = 0;
    QElapsedTimer window;
    int changesBefore = 0;
    microseconds changeTimeBefore{0};
    QObject::connect(&cycle, &LineCycle::answered, &cycle, [&](int index, const PollRun::Answer &answer) {
        if (answer.readings)
            recorder.add(QDateTime::currentDateTime(), cycle.modules().at(index), *answer.readings);
        if (!window.isValid())
            return;
        ++polls;
        valid += answer.verdict.valid() ? 1 : 0;
    });
    QObject::connect(&cycle, &LineCycle::cycleDone, &cycle, [&] {
        (void)recorder.flush();
        if (!window.isValid()) {
            window.start();
            changesBefore = cycle.rateChanges();
            changeTimeBefore = cycle.rateChangeTime();
            return;
        }
        ++figures.cycles;
        figures.polls = polls;
        figures.valid = valid;
        figures.seconds = double(window.nsecsElapsed()) / 1e9;
    });
    QObject::connect(&cycle, &LineCycle::portFailed, &cycle,
                     [](const QString &message) { std::printf("  port failed: %s\n", qPrintable(message)); });
    cycle.start();

    if (soak) {
        Bench::runFor(1min);
        const long resident = Bench::residentKiB();
        figures.descriptorsBefore = Bench::openDescriptors();
        Bench::runFor(duration - 1min);
        figures.residentGrowthKiB = Bench::residentKiB() - resident;
        figures.descriptorsAfter = Bench::openDescriptors();
    } else {
        Bench::runFor(duration);
    }
    cycle.stop();

    const int changes = cycle.rateChanges() - changesBefore;
    figures.rateChangeMs = changes > 0 ? double((cycle.rateChangeTime() - changeTimeBefore).count()) / 1000 / changes : 0;
    figures.groups = cycle.rateGroups();
    // One change of rate ahead of each group, where there is more than one.
    const double changing = figures.groups > 1 ? figures.groups * figures.rateChangeMs : 0;
    figures.limitCycleMs = double(lineTimeOf(modules, run.silent).count()) / 1000 + changing;
    figures.turnaroundLimitCycleMs = double(lineTimeOf(modules, run.silent, &turnaroundOnly).count()) / 1000 + changing;
    return figures;
}

void print(const Run &run, const Figures &f)
{
    const double pollsPerSecond = f.seconds > 0 ? f.polls / f.seconds : 0;
    const double limit = f.limitCycleMs > 0 ? Models.size() * 1000 / f.limitCycleMs : 0;
    std::printf("%s\n", run.name);
    std::printf("  %d cycles, %d polls (%d valid) in %.1f s: %.1f polls/s, a cycle %.1f ms\n", f.cycles, f.polls, f.valid,
                f.seconds, pollsPerSecond, f.cycles > 0 ? 1000 * f.seconds / f.cycles : 0.0);
    std::printf("  the line's limit: a cycle %.1f ms (%d rate group%s, %.2f ms a change of rate), %.1f polls/s\n",
                f.limitCycleMs, f.groups, f.groups == 1 ? "" : "s", f.rateChangeMs, limit);
    std::printf("  %.3f of the limit%s\n", limit > 0 ? pollsPerSecond / limit : 0.0,
                limit > 0 && pollsPerSecond / limit >= 0.9 ? "" : "  (BELOW 0.9)");
    if (f.turnaroundLimitCycleMs != f.limitCycleMs)
        std::printf("  with a latency of the 3 ms turnaround alone: a cycle %.1f ms, %.3f of it\n",
                    f.turnaroundLimitCycleMs, pollsPerSecond * f.turnaroundLimitCycleMs / 1000 / Models.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool soak = argc > 1 && QByteArray(argv[1]) == "--soak";
    const int given = argc > (soak ? 2 : 1) ? QByteArray(argv[soak ? 2 : 1]).toInt() : 0;
    const seconds duration(given > 0 ? given : soak ? 600 : 60);
    const QList<int> nine(8, 9600);
    const QList<int> mixed{9600, 9600, 9600, 9600, 115200, 115200, 115200, 115200};
    if (soak) {
        if (duration <= 1min) {
            std::printf("the soak needs more than a minute\n");
            return 1;
        }
        const Run run{"four at 9600, four at 115200, the 2427 silent, recorded to a file", mixed, 6};
        const std::optional<Figures> figures = measure(run, duration, true);
        if (!figures)
            return 1;
        print(run, *figures);
        std::printf("  resident memory after the first minute: %+ld KiB; descriptors %lld, then %lld\n",
                    figures->residentGrowthKiB, qint64(figures->descriptorsBefore), qint64(figures->descriptorsAfter));
        return 0;
    }
    const Run runs[] = {
        {"eight at 9600", nine, 0},
        {"four at 9600, four at 115200", mixed, 0},
        {"four at 9600, four at 115200, the 2427 silent", mixed, 6},
        {"eight at 9600, the 2427 silent", nine, 6},
        {"eight at 115200", QList<int>(8, 115200), 0},
    };
    std::printf("the driver back to back for %lld s a run\n", qint64(duration.count()));
    for (const Run &run : runs) {
        if (const std::optional<Figures> figures = measure(run, duration, false))
            print(run, *figures);
    }
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
