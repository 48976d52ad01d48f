// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/log/readinglogger.h"
#include "readings/modelreadings.h"
#include "readings/readingrecorder.h"
#include "tests/support/fakecommport.h"

#include <QByteArray>
#include <QDateTime>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

class QTimer;

// A recording's lines after its byte-order mark, each split into its cells (which hold no
// comma, quote or line break in these tests).
[[nodiscard]] QList<QStringList> csvLines(const QString &path);

// A logger of one model on a fake port, recording to a file of its own, on a clock that
// moves a tenth of a second per poll: a test drives its ticks and the line's times and says
// what the module answers.
class LoggerRun
{
public:
    static const QDateTime Started;

    explicit LoggerRun(const QString &code, QStringList settings = {}, quint8 address = 6);

    // The recording started and the logger with it.
    void start();
    // One tick: what it sent leaves the port, the answer comes (nothing for a silent
    // module) and every time on the line runs out.
    void tick(const QByteArray &answer = {});
    // Every hold on the line has run out: a missing answer's time, the silence after a reply.
    void lineFree();
    // One attempt of the reopener.
    void retryOpen();

    [[nodiscard]] QList<QStringList> lines() const { return csvLines(path()); }
    [[nodiscard]] QString path() const { return dir_.filePath(QStringLiteral("log.csv")); }
    [[nodiscard]] QStringList notices() const;
    [[nodiscard]] QTimer &timer() const;

    FakeCommPort port;
    const ModelReadings &model;
    ReadingRecorder recorder;
    ReadingLogger logger;

private:
    static QDateTime now();

    QTemporaryDir dir_;
    QSignalSpy notices_;
};
