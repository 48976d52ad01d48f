// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"
#include "line/pollrun.h"
#include "readings/pollbook.h"
#include "readings/readingclock.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <chrono>

class CommPort;
class LineCycle;
class LineRecorder;
class PortReopener;

// Every module of a line logged as the line's view polls it: one cycle over the line, every
// valid reply's channels handed to the long recording, which writes them at the end of each
// cycle. The settings a module reads are read first; output modules are skipped, said once.
// A port that fails is opened again until it is back, and the cycle goes on from there.
class LineLogger : public QObject
{
    Q_OBJECT

public:
    using Clock = QDateTime (*)();

    // period: LineCycle::BackToBack or a cycle's period the line allows.
    LineLogger(CommPort &port, const QList<LineModule> &modules, std::chrono::milliseconds period,
               LineRecorder &recorder, Clock clock = &ReadingClock::now, QObject *parent = nullptr);
    ~LineLogger() override;

    // Opens the port and starts the cycle.
    void start();
    // Nothing more is asked; the counts stay for the end.
    void stop();

    [[nodiscard]] int validReplies() const;
    // The counts for the end: a line per polled module, then the rows and port failures.
    [[nodiscard]] QStringList summary() const;

signals:
    // A line for the operator: output modules skipped, settings read, a port lost or back.
    void notice(const QString &text);
    // The rows of a cycle could not be written; logging has stopped.
    void recordingFailed(const QString &message);

private:
    void settle(int index, const PollRun::Answer &answer);
    void cycleDone();
    [[nodiscard]] QString named(int index, const QString &text) const;

    LineRecorder &recorder_;
    Clock clock_;
    LineCycle *cycle_;
    PortReopener *reopener_;
    std::chrono::milliseconds period_;
    QList<PollBook> books_;              // per module; those of output modules stay empty
    QList<bool> settingsMissReported_;
    bool running_ = false;
};
