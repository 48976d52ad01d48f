// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/linecycle.h"

#include "link/commport.h"
#include "link/linetime.h"
#include "readings/modelreadings.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

using namespace std::chrono;

// Sorts the polled modules into groups by rate and ties the PollRun's signals to settle() and
// lost(). Modules at 9600, 19200 and 9600 give the groups {0, 2} and {1}, so a cycle visits 0, 2,
// 1. The groups hold indexes into modules_, whose order must therefore stay as it is from here on.
LineCycle::LineCycle(CommPort &port, QList<LineModule> modules, QObject *parent)
    : QObject(parent)
    , modules_(std::move(modules))
    , run_(new PollRun(port, this))
    , periodTimer_(new QTimer(this))
{
    for (int index = 0; index < modules_.size(); ++index) {
        modules_[index].settings = modules_.at(index).startingSettings();
        const LineModule &module = modules_.at(index);
        // Appended before unpolled modules are passed over, so that settingsKnown_ has an item for
        // each module and can share its index.
        settingsKnown_ << !module.readsSettings();
        if (!module.polled())
            continue;
        const auto group = std::find_if(groups_.begin(), groups_.end(),
                                        [&](const QList<int> &g) { return modules_.at(g.first()).baud == module.baud; });
        if (group == groups_.end())
            groups_.append(QList<int>{index});
        else
            group->append(index);
    }
    run_->setLatencyOf([this](quint8 address, int baud) { return latencyOf(address, baud); });
    connect(run_, &PollRun::answered, this, &LineCycle::settle);
    connect(run_, &PollRun::portFailed, this, &LineCycle::lost);
    periodTimer_->setObjectName(QStringLiteral("CycleTimer"));
    periodTimer_->setTimerType(Qt::PreciseTimer);
    connect(periodTimer_, &QTimer::timeout, this, &LineCycle::periodPassed);
}

LineCycle::~LineCycle() = default;

CommPort &LineCycle::port() const
{
    return run_->port();
}

// Looked up by address and rate together, since one address may stand on the line at two rates. A
// pair not on the line gets no extra time.
milliseconds LineCycle::latencyOf(quint8 address, int baud) const
{
    const auto module = std::find_if(modules_.cbegin(), modules_.cend(),
                                     [&](const LineModule &m) { return m.address == address && m.baud == baud; });
    return module == modules_.cend() ? 0ms : std::min(module->latency, LineTime::LongestLatency);
}

void LineCycle::setSettings(int index, const QStringList &settings)
{
    modules_[index].settings = settings;
}

milliseconds LineCycle::shortestPeriod(const QList<LineModule> &modules)
{
    microseconds line{0};
    for (const LineModule &module : modules) {
        if (const ModelReadings *readings = module.readings())
            line += PollRun::answerTime(RequestFrame(readings->poll(module.address)), module.baud,
                                        std::min(module.latency, LineTime::LongestLatency))
                  + LineTime::silence(module.baud);
    }
    // Rounded up, as a period cut to whole milliseconds would be shorter than the line needs:
    // 41200 us gives 42 ms, not 41.
    return ceil<milliseconds>(line);
}

bool LineCycle::setPeriod(milliseconds period)
{
    if (period != BackToBack && period < shortestPeriod())
        return false;
    // Kept in any state; start() and resume() set the timer going from it.
    period_ = period;
    if (state_ != State::Running)
        return true;
    if (period_ == BackToBack) {
        periodTimer_->stop();
        cycleDue_ = false;
        // A cycle waiting for the timer would wait for good now that the timer is stopped, so it
        // is started here.
        if (std::exchange(waitingForPeriod_, false))
            run_->whenFree([this] { sendNext(); });
    } else {
        periodTimer_->start(period_);
    }
    return true;
}

void LineCycle::start()
{
    state_ = State::Running;
    cycles_ = 0;
    group_ = 0;
    position_ = 0;
    waitingForPeriod_ = false;
    cycleDue_ = false;
    rateChanges_ = 0;
    rateChangeTime_ = 0us;
    // Sized by the groups here, before sendNext() can reach skipGroup(), which indexes it by
    // group.
    unreachableSaid_ = QList<bool>(groups_.size(), false);
    sentThisCycle_ = false;
    if (period_ != BackToBack)
        periodTimer_->start(period_);
    run_->whenFree([this] { sendNext(); });
}

void LineCycle::pause()
{
    // A port that failed is closed already: a panel may have it at once.
    if (state_ == State::Down) {
        state_ = State::Paused;
        emit paused();
        return;
    }
    if (state_ != State::Running)
        return;
    // No period may begin while the port is being given up; resume() starts the timer afresh.
    periodTimer_->stop();
    closeWhenFree(State::Paused);
}

void LineCycle::resume()
{
    // While still Pausing this does nothing, as the port has yet to be closed: call it after
    // paused() or portFailed().
    if (state_ != State::Paused && state_ != State::Down)
        return;
    state_ = State::Running;
    // A panel that had the port may have changed what the module says of itself.
    for (int index = 0; index < modules_.size(); ++index)
        settingsKnown_[index] = !modules_.at(index).readsSettings();
    if (period_ != BackToBack)
        periodTimer_->start(period_);
    if (!waitingForPeriod_)
        run_->whenFree([this] { sendNext(); });
}

void LineCycle::stop()
{
    periodTimer_->stop();
    if (state_ == State::Stopped)
        return;
    closeWhenFree(State::Stopped);
}

// The state changes at once, so that sendNext() sends nothing more, while the port closes only
// when the line is free. The state is checked again then, because a stop() or a failure in between
// has taken over: after pause() and stop(), the pause's callback finds Stopped and leaves the
// closing to the stop's.
void LineCycle::closeWhenFree(State after)
{
    state_ = after == State::Paused ? State::Pausing : State::Stopped;
    run_->whenFree([this, after] {
        if (state_ != (after == State::Paused ? State::Pausing : State::Stopped))
            return;
        (void)run_->closePort();
        state_ = after;
        if (after == State::Paused)
            emit paused();
    });
}

// Sends the one request that group_ and position_ point at, then returns; settle() moves them on
// and asks for the next. With onLine_ set a request is still out, so a second call changes
// nothing.
void LineCycle::sendNext()
{
    // A line of output modules only has nothing to poll: no cycle ever ends.
    if (state_ != State::Running || onLine_ >= 0 || groups_.isEmpty())
        return;
    if (group_ >= groups_.size()) {
        finishCycle();
        return;
    }
    const int index = groups_.at(group_).at(position_);
    const LineModule &module = modules_.at(index);
    CommPort &port = run_->port();
    if (!port.portOpen() || port.baudRate() != module.baud) {
        // An empty refusal means that the port failed or the state changed meanwhile, so the group
        // keeps its turn; only a refused rate skips it.
        if (QString refusal; !changeRate(module.baud, refusal)) {
            if (!refusal.isEmpty())
                skipGroup(refusal);
            return; // else reported through lost()
        }
    }
    const ModelReadings &readings = *module.readings();
    const bool opening = !settingsKnown_.at(index);
    // One module at a time on the line: the reply on it is decoded as this module's.
    run_->setDecoding(readings, [this, index] { return modules_.at(index).settings; });
    // Set before sending, so that a signal raised inside send() finds its module. If lost() has
    // cleared it by then, the check after the send leaves it alone.
    onLine_ = index;
    const bool sent = opening ? run_->send(PollRun::Purpose::SettingsRead, readings.openingRead(module.address))
                              : run_->send(PollRun::Purpose::Poll, readings.poll(module.address));
    if (!sent && onLine_ == index)
        onLine_ = -1;
    sentThisCycle_ = sentThisCycle_ || sent;
}

bool LineCycle::changeRate(int baud, QString &refusal)
{
    CommPort &port = run_->port();
    QElapsedTimer took;
    took.start();
    // With two reachable groups, each cycle after the first makes two changes: to the second rate,
    // and back to the first at the next cycle's start.
    const bool change = port.baudRate() != baud;
    // The server's rate stays: the port refuses another and keeps its connection.
    if (change && port.rateFixed()) {
        (void)port.changeRate(baud, &refusal);
        return false;
    }
    if (change) {
        (void)run_->closePort();
        port.setUpLine(baud);
    }
    const bool open = port.openIfClosed();
    if (change) {
        ++rateChanges_;
        rateChangeTime_ += duration_cast<microseconds>(nanoseconds(took.nsecsElapsed()));
    }
    // The state is asked as well, since a slot may have paused or stopped the cycle while the port
    // was opening.
    return open && state_ == State::Running;
}

void LineCycle::skipGroup(const QString &refusal)
{
    if (!std::exchange(unreachableSaid_[group_], true))
        emit unreachable(groups_.at(group_), refusal);
    position_ = 0;
    ++group_;
    // On at once: nothing went on the line.
    if (state_ == State::Running)
        sendNext();
}

// Ends a pass over the groups. A pass that sent nothing returns without starting another: with
// every group skipped, sendNext(), skipGroup() and this method would otherwise call each other
// without end.
void LineCycle::finishCycle()
{
    // Nothing to poll, as on a line of output modules only: no cycle ever ends.
    if (!std::exchange(sentThisCycle_, false))
        return;
    group_ = 0;
    position_ = 0;
    emit cycleDone(++cycles_);
    // A slot of cycleDone() may have paused or stopped the cycle. The position is already back at
    // the first module, so a resume begins the new cycle.
    if (state_ != State::Running)
        return;
    if (period_ == BackToBack || std::exchange(cycleDue_, false))
        sendNext();
    else
        waitingForPeriod_ = true;
}

// Starts the cycle that waits, or notes that one is due. Periods missed are not made up: at 100
// ms, a cycle of 250 ms passes two ticks but is followed at once by a single cycle.
void LineCycle::periodPassed()
{
    if (state_ != State::Running)
        return;
    if (std::exchange(waitingForPeriod_, false))
        run_->whenFree([this] { sendNext(); });
    else
        cycleDue_ = true;
}

// Takes the answer for the module in onLine_ and moves on whether or not it is valid, so a silent
// module holds up nothing. A settings read uses up the module's turn; its first poll comes in the
// next cycle, or another settings read if the reply was not valid.
void LineCycle::settle(const PollRun::Answer &answer)
{
    const int index = std::exchange(onLine_, -1);
    if (index < 0)
        return;
    if (answer.purpose == PollRun::Purpose::SettingsRead && answer.verdict.valid()) {
        const ModelReadings &readings = *modules_.at(index).readings();
        modules_[index].settings = readings.settingsOf(RegisterReply(answer.bytes));
        settingsKnown_[index] = true;
        emit settingsRead(index, modules_.at(index).settings);
    }
    // Moved on before answered() is emitted, so that a slot that pauses leaves the next module as
    // the one to resume with.
    if (++position_ >= groups_.at(group_).size()) {
        position_ = 0;
        ++group_;
    }
    emit answered(index, answer);
    if (state_ == State::Running)
        run_->whenFree([this] { sendNext(); });
}

void LineCycle::lost(const QString &message)
{
    // The request on the line got no answer; it is asked again once the port is back.
    onLine_ = -1;
    periodTimer_->stop();
    // The port is gone while a pause waited for the line, so the pause is complete now; the
    // callback left by closeWhenFree() then finds Paused and does nothing.
    if (state_ == State::Pausing) {
        state_ = State::Paused;
        emit portFailed(message);
        emit paused();
        return;
    }
    if (state_ != State::Running)
        return;
    state_ = State::Down;
    emit portFailed(message);
}
