// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"
#include "line/pollrun.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <chrono>

class CommPort;
class QTimer;

// Every module of a line polled in turn on one PollRun, each with exactly its panel's request
// and its reply decoded as its panel decodes it, under that module's settings. A module whose
// panel reads its settings when it opens (the 2418's ranges, the 2424's types) is asked for
// them in place of its poll until a valid reply gives them. Output modules take no line time.
//
// Modules at different rates are polled in groups per rate, in the order of each rate's
// first module, the port's rate changed (closed, set up, opened) between groups. A cycle is
// one pass over every group; the next starts back to back once the line is free, or at the
// period given. A module that does not answer takes its answer's time, no more. On a line
// whose rate its server sets (CommPort::rateFixed()) the port stays at that rate: a group at
// another is skipped, said once, and takes no line time.
class LineCycle : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds BackToBack{0};

    // modules: in the order they are shown; indexes in the signals count in it.
    LineCycle(CommPort &port, QList<LineModule> modules, QObject *parent = nullptr);
    ~LineCycle() override;

    // The modules with the settings their decoding is read under now, for a file to keep.
    [[nodiscard]] const QList<LineModule> &modules() const { return modules_; }
    [[nodiscard]] CommPort &port() const;

    // What module index is decoded under now: as described, then as read from the module.
    [[nodiscard]] const QStringList &settings(int index) const { return modules_.at(index).settings; }
    // A setting chosen in the view (the 2412's range): from the next reply on.
    void setSettings(int index, const QStringList &settings);

    // The shortest cycle the line allows: every polled module's request and its whole
    // answer's time, and the silence after it, at its rate, rounded up to the millisecond.
    // Changing the port's rate between groups comes on top, as it takes.
    [[nodiscard]] std::chrono::milliseconds shortestPeriod() const { return shortestPeriod(modules_); }
    [[nodiscard]] static std::chrono::milliseconds shortestPeriod(const QList<LineModule> &modules);
    // BackToBack, or a period from one cycle's start to the next. False, and nothing
    // changed, for one shorter than shortestPeriod().
    [[nodiscard]] bool setPeriod(std::chrono::milliseconds period);
    [[nodiscard]] std::chrono::milliseconds period() const { return period_; }

    // Opens the port at the first group's rate and starts the first cycle.
    void start();
    // Once the request on the line has its answer, sends nothing more and closes the port,
    // then says paused(): a panel may take the port. After a port failure at once.
    void pause();
    // Opens the port again (if closed) and goes on with the next module; the settings
    // a module reads are read again, as a panel may have changed them.
    void resume();
    // Sends nothing more; the port is closed once the line is free.
    void stop();

    [[nodiscard]] bool running() const { return state_ == State::Running; }
    [[nodiscard]] bool isPaused() const { return state_ == State::Paused; }
    // Cycles completed since start().
    [[nodiscard]] int cycles() const { return cycles_; }
    // How many rate groups a cycle has; 0 when no module is polled.
    [[nodiscard]] int rateGroups() const { return int(groups_.size()); }
    // The port's rate changes made since start(), and how long closing, setting up and
    // opening the port took for them in all.
    [[nodiscard]] int rateChanges() const { return rateChanges_; }
    [[nodiscard]] std::chrono::microseconds rateChangeTime() const { return rateChangeTime_; }

signals:
    // An answer of module index: its poll's (with readings when valid) or its settings read's.
    void answered(int index, const PollRun::Answer &answer);
    // Module index said its settings; they decode its readings from now on.
    void settingsRead(int index, const QStringList &settings);
    // Every polled module has had its turn once more.
    void cycleDone(int cycle);
    // The port is closed and nothing is on the line.
    void paused();
    // The port failed (once per failure); nothing more is sent until resume().
    void portFailed(const QString &message);
    // The modules at indexes, all at one rate, cannot be reached: the port refused to move to
    // it (refusal says why). Once per start().
    void unreachable(const QList<int> &indexes, const QString &refusal);

private:
    enum class State { Stopped, Running, Pausing, Paused, Down };

    void sendNext();
    void finishCycle();
    void periodPassed();
    void settle(const PollRun::Answer &answer);
    // Closes the port, sets it up at baud and opens it again; false when it failed, or when
    // the port refused the rate (refusal set, nothing changed).
    [[nodiscard]] bool changeRate(int baud, QString &refusal);
    // The current group cannot be reached: on with the next.
    void skipGroup(const QString &refusal);
    void closeWhenFree(State after);
    void lost(const QString &message);
    [[nodiscard]] std::chrono::milliseconds latencyOf(quint8 address, int baud) const;

    QList<LineModule> modules_;
    QList<bool> settingsKnown_;
    QList<QList<int>> groups_; // module indexes per rate, polled modules only
    PollRun *run_;
    QTimer *periodTimer_;
    std::chrono::milliseconds period_ = BackToBack;
    State state_ = State::Stopped;
    int group_ = 0;
    int position_ = 0;              // within the group
    int onLine_ = -1;               // the module whose answer is awaited
    QList<bool> unreachableSaid_;   // per group, since start()
    bool sentThisCycle_ = false;    // false at a cycle's end: no group could be reached
    bool waitingForPeriod_ = false; // the cycle is done, the next waits for the period
    bool cycleDue_ = false;         // the period passed while the cycle was still going
    int cycles_ = 0;
    int rateChanges_ = 0;
    std::chrono::microseconds rateChangeTime_{0};
};
