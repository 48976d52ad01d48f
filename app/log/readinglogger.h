// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/pollrun.h"
#include "readings/modelreadings.h"
#include "readings/readingclock.h"
#include "readings/pollbook.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <chrono>

class CommPort;
class PortReopener;
class QTimer;
class ReadingRecorder;

// One module polled as its panel polls it, without the panel: the same request every
// period, one at a time on the half-duplex line, each answer judged once, and every valid
// reply decoded as the panel decodes it and handed to the recorder as one row. First it
// reads what the panel reads when it opens (the 2418's ranges, which its decoding needs;
// the 2424's types), again at every tick until a valid reply gives them. A port that fails
// is opened again until it is back; reading goes on then.
class ReadingLogger : public QObject
{
    Q_OBJECT

public:
    using Clock = QDateTime (*)();

    // settings: what the decoding is read under when the module does not say (the 2412's
    // range); a model that reads its settings at the start replaces them.
    ReadingLogger(CommPort &port, const ModelReadings &model, quint8 address, QStringList settings,
                  std::chrono::milliseconds period, ReadingRecorder &recorder,
                  Clock clock = &ReadingClock::now, QObject *parent = nullptr);
    ~ReadingLogger() override;

    // How long the module was found to take to start answering: every answer's time grows by
    // it, from the next request on.
    void setLatency(std::chrono::milliseconds latency);

    // Opens the port and starts the ticks; the first comes after one period.
    void start();
    // Ticks off; the counts stay for the end.
    void stop();

    [[nodiscard]] const PollBook::Counts &counts() const { return book_.counts(); }
    [[nodiscard]] const QStringList &settings() const { return settings_; }
    // The counts as lines for the end: every count of the polls, then the rows and port failures.
    [[nodiscard]] QStringList summary() const;

    // What a notice says of the settings a module read: "量程：通道0 ±10V，…".
    [[nodiscard]] static QString settingsText(const ModelReadings &model, const QStringList &read);
    // The last line of the counts at the end.
    [[nodiscard]] static QString recordedText(int rows, int portFailures);
    // What it says once when they did not come.
    [[nodiscard]] static QString settingsMissed(const ModelReadings &model);

    // One tick of the timer, as the event loop delivers it.
    void tick();

signals:
    // A line for the operator: the settings read, a port lost or back.
    void notice(const QString &text);
    // A row could not be written; reading has stopped.
    void recordingFailed(const QString &message);

private:
    void settle(const PollRun::Answer &answer);
    void settingsRead(const RegisterReply &reply);
    void record(const ChannelReadings &readings, const QDateTime &at);
    void portLost(const QString &message);
    [[nodiscard]] bool opening() const { return !settingsKnown_; }

    CommPort &port_;
    const ModelReadings &model_;
    quint8 address_;
    QStringList settings_;
    std::chrono::milliseconds period_;
    ReadingRecorder &recorder_;
    Clock clock_;
    PollRun *run_;
    PortReopener *reopener_;
    QTimer *timer_;
    PollBook book_;
    bool pollOnLine_ = false; // a poll counted whose verdict is still open
    bool settingsKnown_;
    bool settingsMissReported_ = false;
};
