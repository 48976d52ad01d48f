// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/benchsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

namespace Bench {

// Sums user and system time over all threads of the process, so with several busy threads the
// difference between two calls can exceed the wall time.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux already gives this field in KiB, so it needs no conversion; being a high-water mark,
    // it doesn't fall when memory is released.
    return usage.ru_maxrss;
}

long residentKiB(const QString &process)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(process));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: with 4096-byte pages, 2500 pages give 2500 * 4 =
    // 10000 KiB.
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

qsizetype openDescriptors(const QString &process)
{
    return QDir(QStringLiteral("/proc/%1/fd").arg(process)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline)
{
    QDeadlineTimer timeout(deadline);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || timeout.hasExpired())
            loop.quit();
    });
    poll.start(std::chrono::milliseconds(5));
    loop.exec();
    // Asks once more rather than remembering why the loop ended, so a condition met right at the
    // deadline still counts; done() must therefore bear repeated calls, one of them after it has
    // returned true.
    return done();
}

void runFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

void ConsolePrompt::error(QWidget *, const QString &text)
{
    std::printf("  port error: %s\n", qPrintable(text));
}

} // namespace Bench
