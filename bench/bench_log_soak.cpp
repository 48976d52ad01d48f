// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r-log left logging a 2412 at 115200 baud every 100 ms for ten minutes (or
// --minutes N) through a pty pair made by socat, with the simulator server on its far end.
// Half-way the server and the pair go away and come back behind the same link names, as
// a module's power and a USB adapter unplugged and plugged back. The logger's resident
// memory and open descriptors are sampled all along; at the end its rows are checked
// against its own counts and against each other: every valid reply a row, the seconds
// strictly increasing, no gap but the restart's. Prints the figures and a verdict;
// asserts nothing.

#include "bench/benchsupport.h"
#include "bench/ptypair.h"
#include "bench/simserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

constexpr int Baud = 115200;
constexpr milliseconds Period{100};
const QString Module = QStringLiteral("2412:6:115200");
// A row later than this after the one before means polls without a row between them.
constexpr double GapSeconds = 1.5 * double(Period.count()) / 1000;
// How long the line stays away at the restart: an adapter out of its socket.
constexpr milliseconds Unplugged{2000};
// The logger opens its port again every 3 s: the gap of the restart ends within that and
// the reopen, beyond which a missing row is a fault.
constexpr seconds RestartSlack{5};

struct Sample {
    double at;
    long residentKiB;
    qsizetype descriptors;
    int rows;
};

// The logger's stderr, line by line, with when each came.
struct Said {
    double at;
    QString line;
};

QList<QStringList> csvRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        rows << QString::fromUtf8(line.trimmed()).split(QLatin1Char(','));
    }
    return rows.mid(1); // after the header
}

// The count after a label in the logger's end lines ("应答 12").
std::optional<int> counted(const QString &text, const QString &label)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(?:^|· |\\n)%1 (\\d+)").arg(QRegularExpression::escape(label))).match(text);
    return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minutesOption(QStringLiteral("minutes"), QStringLiteral("Minutes to run (default 10)."),
                                           QStringLiteral("N"), QStringLiteral("10"));
    parser.addOption(minutesOption);
    parser.process(app);
    const milliseconds duration(qint64(std::max(0.5, parser.value(minutesOption).toDouble()) * 60'000));
    const milliseconds every = std::clamp<milliseconds>(duration / 20, 5s, 30s);

    QTemporaryDir dir;
    Bench::PtyPair line(dir.filePath(QStringLiteral("logger-end")), dir.filePath(QStringLiteral("module-end")));
    QString why;
    if (!dir.isValid() || !line.start(why)) {
        std::fprintf(stderr, "no line: %s\n", qPrintable(why));
        return 1;
    }
    auto server = std::make_unique<Bench::SimServer>(QStringList{Module}, line.moduleEnd(), Baud);
    if (server->device().isEmpty()) {
        std::fprintf(stderr, "the simulator server did not start\n");
        return 1;
    }

    const QString csv = dir.filePath(QStringLiteral("log.csv"));
    QProcess logger;
    QList<Said> said;
    QElapsedTimer clock;
    const auto now = [&] { return double(clock.elapsed()) / 1000; };
    QObject::connect(&logger, &QProcess::readyReadStandardError, &app, [&] {
        while (logger.canReadLine())
            said << Said{now(), QString::fromUtf8(logger.readLine()).trimmed()};
    });
    logger.setReadChannel(QProcess::StandardError);
    clock.start();
    logger.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qlix-2800r-log"),
                 {QStringLiteral("--port"), line.masterEnd(), QStringLiteral("--model"), QStringLiteral("2412"),
                  QStringLiteral("--address"), QStringLiteral("6"), QStringLiteral("--rate"), QString::number(Baud),
                  QStringLiteral("--period"), QString::number(Period.count()), QStringLiteral("--out"), csv});
    if (!logger.waitForStarted()) {
        std::fprintf(stderr, "qlix-2800r-log did not start: %s\n", qPrintable(logger.errorString()));
        return 1;
    }
    const QString pid = QString::number(logger.processId());

    std::printf("qlix-2800r-log, 2412 at %d baud every %lld ms through socat and qlix-2800r-sim, %.1f min\n", Baud,
                qint64(Period.count()), double(duration.count()) / 60'000);
    std::printf("%8s %10s %6s %8s\n", "s", "RSS KiB", "fds", "rows");
    QList<Sample> samples;
    const auto sample = [&] {
        samples << Sample{now(), Bench::residentKiB(pid), Bench::openDescriptors(pid), int(csvRows(csv).size())};
        const Sample &s = samples.constLast();
        std::printf("%8.0f %10ld %6lld %8d\n", s.at, s.residentKiB, qint64(s.descriptors), s.rows);
        std::fflush(stdout);
    };

    // Half-way, the server and the pair go and come back.
    double restartFrom = 0;
    double restartTo = 0;
    bool restarted = false;
    for (milliseconds left = duration; left > 0ms && logger.state() == QProcess::Running;) {
        const milliseconds step = std::min(every, left);
        Bench::runFor(step);
        left -= step;
        sample();
        if (!restarted && left <= duration / 2) {
            restarted = true;
            restartFrom = now();
            server.reset();
            line.stop();
            Bench::runFor(Unplugged);
            if (!line.start(why)) {
                std::fprintf(stderr, "no line after the restart: %s\n", qPrintable(why));
                return 1;
            }
            server = std::make_unique<Bench::SimServer>(QStringList{Module}, line.moduleEnd(), Baud);
            restartTo = now();
            std::printf("%8.0f restarted the server and the pty pair (%.1f s away)\n", restartTo, restartTo - restartFrom);
        }
    }
    logger.terminate();
    logger.waitForFinished(30'000);
    said << Said{now(), QString::fromUtf8(logger.readAllStandardError()).trimmed()};
    QString err;
    for (const Said &s : std::as_const(said))
        err += s.line + QLatin1Char('\n');

    // The rows against the logger's own counts and against each other.
    const QList<QStringList> rows = csvRows(csv);
    const std::optional<int> valid = counted(err, QStringLiteral("应答"));
    const std::optional<int> recorded = counted(err, QStringLiteral("已记录"));
    const std::optional<int> polls = counted(err, QStringLiteral("轮询"));
    const std::optional<int> silent = counted(err, QStringLiteral("无应答"));
    const std::optional<int> errors = counted(err, QStringLiteral("错误"));
    const std::optional<int> failures = counted(err, QStringLiteral("端口中断"));
    std::optional<double> backAt;
    for (const Said &s : std::as_const(said)) {
        if (s.line.contains(QStringLiteral("已重新打开")) && !backAt)
            backAt = s.at;
    }
    const double windowFrom = restartFrom - 1;
    const double windowTo = backAt.value_or(restartTo) + double(RestartSlack.count());

    int notIncreasing = 0;
    int gapsOutside = 0;
    double largestOutside = 0;
    double restartGap = 0;
    double largest = 0;
    for (int i = 1; i < rows.size(); ++i) {
        const double before = rows.at(i - 1).value(1).toDouble();
        const double at = rows.at(i).value(1).toDouble();
        const double gap = at - before;
        largest = std::max(largest, gap);
        if (gap <= 0)
            ++notIncreasing;
        if (gap <= GapSeconds)
            continue;
        if (at >= windowFrom && before <= windowTo) {
            restartGap = std::max(restartGap, gap);
        } else {
            ++gapsOutside;
            largestOutside = std::max(largestOutside, gap);
        }
    }

    // Memory and descriptors from the end of the first interval, once the logger is warm.
    const Sample &warm = samples.value(std::min<qsizetype>(1, samples.size() - 1));
    const Sample &last = samples.constLast();
    const long peak = std::max_element(samples.cbegin(), samples.cend(), [](const Sample &a, const Sample &b) {
                          return a.residentKiB < b.residentKiB;
                      })->residentKiB;
    const double hours = std::max(1.0, last.at - warm.at) / 3600;
    const long growth = last.residentKiB - warm.residentKiB;
    constexpr long FlatKiB = 512;

    std::printf("\nlogger's end counts: polls %d, valid %d, no reply %d, errors %d, rows %d, port failures %d; exit %d\n",
                polls.value_or(-1), valid.value_or(-1), silent.value_or(-1), errors.value_or(-1), recorded.value_or(-1),
                failures.value_or(-1), logger.exitCode());
    std::printf("rows in the file: %lld (%.2f a second over the run)\n", qint64(rows.size()),
                double(rows.size()) / std::max(1.0, last.at));
    std::printf("seconds column: %d not increasing; largest step %.3f s; restart gap %.3f s (port back %s); "
                "%d gaps over %.2f s outside it, largest %.3f s\n",
                notIncreasing, largest, restartGap,
                backAt ? qPrintable(QStringLiteral("%1 s after the restart").arg(*backAt - restartTo, 0, 'f', 1))
                       : "never reported",
                gapsOutside, GapSeconds, largestOutside);
    std::printf("resident memory: %ld KiB warm, %ld KiB at the end, peak %ld KiB: %+ld KiB (%+.0f KiB an hour)\n",
                warm.residentKiB, last.residentKiB, peak, growth, double(growth) / hours);
    std::printf("open descriptors: %lld warm, %lld at the end\n", qint64(warm.descriptors), qint64(last.descriptors));

    QStringList faults;
    if (!valid || !recorded || *valid != int(rows.size()) || *recorded != int(rows.size()))
        faults << QStringLiteral("rows %1, valid replies %2, rows recorded %3")
                      .arg(rows.size())
                      .arg(valid.value_or(-1))
                      .arg(recorded.value_or(-1));
    if (notIncreasing > 0)
        faults << QStringLiteral("%1 rows not after the one before").arg(notIncreasing);
    if (gapsOutside > 0)
        faults << QStringLiteral("%1 gaps outside the restart").arg(gapsOutside);
    if (!backAt || failures.value_or(0) != 1)
        faults << QStringLiteral("the port's failure at the restart reported %1 times, its return %2")
                      .arg(failures.value_or(-1))
                      .arg(backAt ? QStringLiteral("reported") : QStringLiteral("not reported"));
    if (growth > FlatKiB)
        faults << QStringLiteral("resident memory grew by %1 KiB").arg(growth);
    if (last.descriptors != warm.descriptors)
        faults << QStringLiteral("open descriptors went from %1 to %2").arg(warm.descriptors).arg(last.descriptors);
    if (logger.exitStatus() != QProcess::NormalExit || logger.exitCode() != 0)
        faults << QStringLiteral("the logger did not end cleanly on SIGTERM");
    const QString verdict = faults.isEmpty() ? QStringLiteral("PASS") : QStringLiteral("FAIL: ") + faults.join(QStringLiteral("; "));
    std::printf("verdict: %s\n", qPrintable(verdict));
    return 0;
}
