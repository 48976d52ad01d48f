// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/mbpoll.h"

#include "bench/benchsupport.h"
#include "link/frames.h"
#include "link/linetime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

namespace Bench {
namespace {

// Time on the CPU in ns, the first field of /proc/PID/schedstat: precise where the tick
// counts of /proc/PID/stat would round a few milliseconds away.
double cpuSecondsOf(qint64 pid)
{
    QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    // A process that has already gone, or a system without this file, counts as 0 s.
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    // The figure is a running total in ns, so 2500000000 reads as 2.5 s and a caller takes the
    // difference of two readings. An empty file also gives 0.
    return schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
}

} // namespace

std::optional<MbpollFigures> pollWithMbpoll(const QString &device, int baud, std::chrono::milliseconds period,
                                            std::chrono::seconds duration)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mbpoll"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess mbpoll;
    // With -0 the reference 0 given by -r is the first input itself, and -l takes the pause
    // between polls in ms.
    mbpoll.start(program, {QStringLiteral("-m"), QStringLiteral("rtu"), QStringLiteral("-a"), QStringLiteral("1"),
                           QStringLiteral("-b"), QString::number(baud), QStringLiteral("-P"), QStringLiteral("none"),
                           QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-0"), QStringLiteral("-r"),
                           QStringLiteral("0"), QStringLiteral("-c"), QStringLiteral("16"), QStringLiteral("-l"),
                           QString::number(period.count()), device});
    if (!mbpoll.waitForStarted())
        return std::nullopt;
    const qint64 pid = mbpoll.processId();
    QElapsedTimer clock;
    clock.start();

    // The clock already runs here, so the run time taken later covers the warm-up too, while the
    // CPU time and the window leave it out.
    runFor(WarmUp);
    const double cpuBefore = cpuSecondsOf(pid);
    const qint64 windowStart = clock.nsecsElapsed();
    runFor(duration);
    MbpollFigures figures;
    figures.line.cpuSeconds = cpuSecondsOf(pid) - cpuBefore;
    const qint64 runTime = clock.nsecsElapsed();
    figures.line.seconds = double(runTime - windowStart) / 1e9;
    figures.line.period = period;

    // Interrupted, it prints what it sent and took: "150 frames transmitted, 150 received, …".
    ::kill(pid_t(pid), SIGINT);
    // Without its closing statistics there is nothing to prorate, so a process that ignores the
    // interrupt for 5 s is killed, waited for so that it does not outlive this call, and yields no
    // figures.
    if (!mbpoll.waitForFinished(5000)) {
        mbpoll.kill();
        mbpoll.waitForFinished();
        return std::nullopt;
    }
    static const QRegularExpression statistics(QStringLiteral("(\\d+) frames transmitted, (\\d+) received"));
    const QString output = QString::fromLocal8Bit(mbpoll.readAllStandardOutput());
    const QRegularExpressionMatch said = statistics.match(output);
    if (!said.hasMatch())
        return std::nullopt;
    figures.transmitted = said.captured(1).toInt();
    figures.received = said.captured(2).toInt();
    // The counts cover the whole run. With a window of 20 s in a run of 25 s the share is 0.8, and
    // 150 frames transmitted become 120 polls in the window.
    const double share = double(runTime - windowStart) / double(runTime);
    figures.line.polls = figures.transmitted * share;
    figures.line.replies = figures.received * share;
    // A reply shown is its sixteen values, the last "[15]: v".
    static const QRegularExpression lastValue(QStringLiteral("^\\[15\\]:\\s+[01]$"), QRegularExpression::MultilineOption);
    // Counted over the whole output, not prorated, because waited() compares it with the equally
    // whole received count.
    for (auto shown = lastValue.globalMatch(output); shown.hasNext(); shown.next())
        ++figures.repliesShown;
    // The whole run over the whole count: 25 s and 125 frames give 200 ms. No frames give 0, which
    // also keeps the division defined.
    figures.cycleMs = figures.transmitted > 0 ? double(runTime) / 1e6 / figures.transmitted : 0;
    const int replyBytes = Frames::discreteReplyLength(16);
    figures.shortestCycleMs =
        double(period.count()) + double(LineTime::ofBytes(LineTime::FrameBytes + replyBytes, baud).count()) / 1000;
    return figures;
}

} // namespace Bench
