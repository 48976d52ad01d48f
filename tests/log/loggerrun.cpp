// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/log/loggerrun.h"

#include "tests/support/testlineclock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

// Shared by all runs in the process, because the logger is given now() as a static function with
// no object behind it. Each new LoggerRun sets it back to Started, so runs must not overlap.
QDateTime clockTime;

// What a port raised after a call returned, and what those posted in turn.
void settle()
{
    // Only posted events are sent; no timer fires here, so time stays in the test's hands.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

void fire(QTimer &timer)
{
    // Stopped first, so that the timer is active afterwards only if a slot has started it again,
    // which lineFree() relies on. The signal is private to QTimer and is therefore raised by name.
    timer.stop();
    QMetaObject::invokeMethod(&timer, "timeout");
}

} // namespace

QList<QStringList> csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(0, text.startsWith(QChar(0xFEFF)) ? 1 : 0);
    QList<QStringList> lines;
    // The empty part after the last line break is dropped, but empty cells within a line are kept,
    // so column positions hold.
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << line.split(QLatin1Char(','));
    return lines;
}

const QDateTime LoggerRun::Started(QDate(2026, 3, 1), QTime(8, 0), QTimeZone(8 * 3600));

QDateTime LoggerRun::now()
{
    return clockTime;
}

// The code must be one that ModelReadings::of knows, as its result is dereferenced at once.
LoggerRun::LoggerRun(const QString &code, QStringList settings, quint8 address)
    : model(*ModelReadings::of(code))
    , recorder(model.channels)
    , logger(port, model, address, std::move(settings), 100ms, recorder, &LoggerRun::now)
    , notices_(&logger, &ReadingLogger::notice)
{
    clockTime = Started;
    TestLineClock::drive(logger);
}

void LoggerRun::start()
{
    QVERIFY(dir_.isValid());
    QVERIFY(!recorder.startFile(path(), clockTime));
    logger.start();
    settle();
}

void LoggerRun::tick(const QByteArray &answer)
{
    // The clock moves before the poll, so the first tick happens at Started plus 100 ms.
    clockTime = clockTime.addMSecs(100);
    logger.tick();
    settle(); // the frame leaves the port, and the line is its answer's
    if (!answer.isEmpty()) {
        port.deliver(answer);
        settle();
    }
    lineFree();
}

void LoggerRun::lineFree()
{
    auto *line = logger.findChild<QTimer *>(QStringLiteral("LineTimer"));
    // One hold running out may start the next, so up to four are ended in turn, stopping as soon
    // as the timer stays idle.
    for (int hold = 0; hold < 4; ++hold) {
        TestLineClock::passHold(*line); // a silence nothing waits for ends on the clock
        if (!line->isActive())
            return;
        fire(*line);
        settle();
    }
}

void LoggerRun::retryOpen()
{
    fire(*logger.findChild<QTimer *>(QStringLiteral("ReopenTimer")));
    settle();
}

QStringList LoggerRun::notices() const
{
    QStringList texts;
    for (const QList<QVariant> &arguments : notices_)
        texts << arguments.at(0).toString();
    return texts;
}

QTimer &LoggerRun::timer() const
{
    return *logger.findChild<QTimer *>(QStringLiteral("Timer"));
}
