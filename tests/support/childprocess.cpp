// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/childprocess.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <chrono>

using namespace std::chrono_literals;

// Waits on child processes with time limits, so that a hung one cannot block a test for good. The
// process given here must already be running: while it is still starting, the loop ends at once.
QString firstLine(QProcess &process)
{
    const QDeadlineTimer deadline(30s); // a hung server, not a measure
    while (!process.canReadLine() && process.state() == QProcess::Running && !deadline.hasExpired())
        process.waitForReadyRead(int(deadline.remainingTime()));
    // Also reached when the process has ended, since a line it printed before is still buffered.
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

ProgramRun runToEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(int(std::chrono::milliseconds(HangGuard).count()))) {
        process.kill();
        // Waits until the killed process is gone before its QProcess is destroyed.
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished())
        process.kill();
}
