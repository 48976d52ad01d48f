// SPDX-License-Identifier: GPL-3.0-or-later
// Panels polling simulated modules in real time: the 2117's circles at 115200 and 9600
// baud, the 2412's reading boxes at 115200, 9600 and 1200 (where a poll and its reply
// outlast the timer period): polls sent, replies shown, the time from a reply's last
// byte reaching the port to the repaint, and what it costs. Then the 2117 panel through
// the pty of qlix-2800r-sim, its port alone, and mbpoll (when installed) on the same module
// at the same rate and period, and the ratios of their CPU time a poll.
//
//   bench-panel-poll [seconds]                   everything, each run for the seconds given
//   bench-panel-poll --line-only [seconds [n]]   the comparison alone, n times over
//   bench-panel-poll --turns [seconds [n]]       the panel (termios) and mbpoll in n turns each
//                                                of the seconds given, and the ratio of their totals
//   bench-panel-poll --panel-only [seconds]      the panel through the pty alone (termios),
//                                                for a profiler to attach to

#include "app/appfont.h"
#include "app/toolentries.h"
#include "bench/benchsupport.h"
#include "bench/mbpoll.h"
#include "bench/panelpoll.h"
#include "bench/ptypoll.h"
#include "bench/simserver.h"
#include "monitor/monitorlauncher.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int LineRate = 9600;

// Each master on a line of its own, so that none reads what was left over from the one
// before: qlix-2800r-sim serving the 2117 on a new pty.
template <typename Poll>
auto onFreshLine(const char *what, Poll poll) -> std::optional<decltype(poll(QString()))>
{
    const Bench::SimServer server({QStringLiteral("2117:1:%1").arg(LineRate)});
    if (server.device().isEmpty()) {
        std::printf("qlix-2800r-sim did not start: no %s through its pty\n", what);
        return std::nullopt;
    }
    return poll(server.device());
}

void compareWithMbpoll(std::chrono::seconds duration)
{
    using Driver = Bench::Driver;
    struct Master {
        const char *name;
        std::optional<Bench::LineFigures> figures;
    };
    std::vector<Master> tool;
    std::chrono::milliseconds period{0};
    for (const auto &[name, driver] : {std::pair{"panel, QSerialPort", Driver::QSerialPort},
                                       std::pair{"panel, termios", Driver::Termios}}) {
        tool.push_back({name, onFreshLine(name, [&, driver = driver](const QString &device) {
                            return Bench::pollPanelThroughPty(device, LineRate, duration, driver);
                        })});
        if (tool.back().figures)
            period = tool.back().figures->period;
    }
    if (period.count() == 0)
        return;
    for (const auto &[name, driver] : {std::pair{"port, QSerialPort", Driver::QSerialPort},
                                       std::pair{"port, termios", Driver::Termios}}) {
        tool.push_back({name, onFreshLine(name, [&, driver = driver](const QString &device) {
                            return Bench::pollPortThroughPty(device, LineRate, period, duration, driver);
                        })});
    }
    std::printf("2117 at %d baud through the pty of qlix-2800r-sim, a poll every %lld ms:\n", LineRate,
                qint64(period.count()));
    for (const Master &master : tool) {
        if (master.figures)
            Bench::printLineFigures(master.name, *master.figures);
    }
    const std::optional<std::optional<Bench::MbpollFigures>> mbpoll = onFreshLine("mbpoll", [&](const QString &device) {
        return Bench::pollWithMbpoll(device, LineRate, period, duration);
    });
    if (!mbpoll || !*mbpoll || (*mbpoll)->line.msPerPoll() <= 0) {
        std::printf("  mbpoll is not installed (Debian package mbpoll) or did not poll: no comparison\n");
        return;
    }
    const Bench::MbpollFigures &reference = **mbpoll;
    Bench::printLineFigures("mbpoll", reference.line);
    std::printf("  mbpoll: %d sent, %d taken, %d replies printed, %.1f ms from one request to the next "
                "(at least %.1f when it waits): %s\n",
                reference.transmitted, reference.received, reference.repliesShown, reference.cycleMs,
                reference.shortestCycleMs, reference.waited() ? "it waited for its replies" : "IT DID NOT WAIT");
    for (const Master &master : tool) {
        if (master.figures)
            std::printf("  %-19s / mbpoll: %.2f times its CPU time a poll\n", master.name,
                        master.figures->msPerPoll() / reference.line.msPerPoll());
    }
}

void add(Bench::LineFigures &total, const Bench::LineFigures &turn)
{
    total.period = turn.period;
    total.seconds += turn.seconds;
    total.polls += turn.polls;
    total.replies += turn.replies;
    total.cpuSeconds += turn.cpuSeconds;
}

// The panel and mbpoll in turns, each turn on a fresh line: whatever else the shared machine
// does over the run falls on both alike, where one long window each lets it fall on one.
void takeTurnsWithMbpoll(std::chrono::seconds turnLength, int turns)
{
    Bench::LineFigures panel;
    Bench::LineFigures reference;
    std::printf("2117 at %d baud through the pty of qlix-2800r-sim, the panel (termios) and mbpoll in %d turns "
                "of %lld s:\n",
                LineRate, turns, qint64(turnLength.count()));
    for (int turn = 1; turn <= turns; ++turn) {
        const auto ours = onFreshLine("the panel", [&](const QString &device) {
            return Bench::pollPanelThroughPty(device, LineRate, turnLength, Bench::Driver::Termios);
        });
        if (!ours)
            return;
        const auto theirs = onFreshLine("mbpoll", [&](const QString &device) {
            return Bench::pollWithMbpoll(device, LineRate, ours->period, turnLength);
        });
        if (!theirs || !*theirs || (*theirs)->line.msPerPoll() <= 0 || !(*theirs)->waited()) {
            std::printf("  mbpoll is not installed (Debian package mbpoll), did not poll or did not wait for its "
                        "replies: no comparison\n");
            return;
        }
        const Bench::LineFigures &mbpoll = (*theirs)->line;
        std::printf("  turn %d: panel %.3f ms a poll, mbpoll %.3f ms: %.2f times\n", turn, ours->msPerPoll(),
                    mbpoll.msPerPoll(), ours->msPerPoll() / mbpoll.msPerPoll());
        std::fflush(stdout); // a long run shows its turns as they end
        add(panel, *ours);
        add(reference, mbpoll);
    }
    Bench::printLineFigures("panel, termios", panel);
    Bench::printLineFigures("mbpoll", reference);
    std::printf("  panel / mbpoll over all turns: %.2f times its CPU time a poll\n",
                panel.msPerPoll() / reference.msPerPoll());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    // The tool's set-up, as its main() makes it.
    Bench::ConsolePrompt prompt(false);
    MonitorLauncher monitor(prompt);
    addToolEntries(monitor);

    QStringList arguments = app.arguments().mid(1);
    // The side-by-side comparison alone, as often as asked: the virtual bus runs first otherwise.
    const bool lineOnly = arguments.removeAll(QStringLiteral("--line-only")) > 0;
    const bool panelOnly = arguments.removeAll(QStringLiteral("--panel-only")) > 0;
    const bool inTurns = arguments.removeAll(QStringLiteral("--turns")) > 0;
    const int rounds = (lineOnly || inTurns) && arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 1;
    const auto duration = std::chrono::seconds(arguments.isEmpty() ? 30 : std::max(1, arguments.at(0).toInt()));
    if (inTurns) {
        takeTurnsWithMbpoll(duration, rounds);
        return 0;
    }
    if (panelOnly) {
        std::printf("pid %lld\n", qint64(QCoreApplication::applicationPid()));
        std::fflush(stdout);
        const auto figures = onFreshLine("the panel", [&](const QString &device) {
            return Bench::pollPanelThroughPty(device, LineRate, duration, Bench::Driver::Termios);
        });
        if (figures)
            Bench::printLineFigures("panel, termios", *figures);
        return 0;
    }
    if (!lineOnly) {
        const std::pair<int, int> runs[] = {{2117, 115200}, {2117, 9600}, {2412, 115200}, {2412, 9600}, {2412, 1200}};
        for (const auto &[model, baud] : runs)
            Bench::printFigures(model, baud, duration, Bench::pollPanel(model, baud, duration));
    }
    for (int round = 0; round < rounds; ++round)
        compareWithMbpoll(duration);
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
