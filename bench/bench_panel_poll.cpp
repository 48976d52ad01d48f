// SPDX-License-Identifier: GPL-3.0-or-later
// Panels polling simulated modules in real time: the 2117's circles at 115200 and 9600
// baud, the 2412's reading boxes at 115200, 9600 and 1200 (where a poll and its reply
// outlast the timer period): polls sent, replies shown, the time from a reply's last
// byte reaching the port to the repaint, and what it costs. Then the 2117 panel through
// the pty of qlix-2800r-sim, its port alone, and mbpoll (when installed) on the same module
// at the same rate and period, and the ratios of their CPU time a poll.

#include "app/appfont.h"
#include "app/toolentries.h"
#include "bench/benchsupport.h"
#include "bench/mbpoll.h"
#include "bench/panelpoll.h"
#include "bench/ptypoll.h"
#include "bench/simserver.h"
#include "monitor/monitorlauncher.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int LineRate = 9600;

void compareWithMbpoll(std::chrono::seconds duration)
{
    const Bench::SimServer server({QStringLiteral("2117:1:%1").arg(LineRate)});
    if (server.device().isEmpty()) {
        std::printf("qlix-2800r-sim did not start: no pty comparison\n");
        return;
    }
    const Bench::LineFigures panel = Bench::pollPanelThroughPty(server.device(), LineRate, duration);
    std::printf("2117 at %d baud through the pty of qlix-2800r-sim, a poll every %lld ms:\n", LineRate,
                qint64(panel.period.count()));
    Bench::printLineFigures("panel", panel);
    const Bench::LineFigures port = Bench::pollPortThroughPty(server.device(), LineRate, panel.period, duration);
    Bench::printLineFigures("port alone", port);
    const std::optional<Bench::LineFigures> mbpoll = Bench::pollWithMbpoll(server.device(), LineRate, panel.period, duration);
    if (!mbpoll || mbpoll->msPerPoll() <= 0) {
        std::printf("  mbpoll is not installed (Debian package mbpoll) or did not poll: no comparison\n");
        return;
    }
    Bench::printLineFigures("mbpoll", *mbpoll);
    std::printf("  panel / mbpoll: %.2f times the CPU time a poll (port alone / mbpoll: %.2f)\n",
                panel.msPerPoll() / mbpoll->msPerPoll(), port.msPerPoll() / mbpoll->msPerPoll());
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

    const auto duration = std::chrono::seconds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30);
    const std::pair<int, int> runs[] = {{2117, 115200}, {2117, 9600}, {2412, 115200}, {2412, 9600}, {2412, 1200}};
    for (const auto &[model, baud] : runs)
        Bench::printFigures(model, baud, duration, Bench::pollPanel(model, baud, duration));
    compareWithMbpoll(duration);
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
