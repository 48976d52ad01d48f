// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/lineschedule.h"

#include <QTimer>

using namespace std::chrono;

LineSchedule::LineSchedule(QObject *parent)
    : QObject(parent)
    , timer_(new QTimer(this))
    , clock_([] { return steady_clock::now().time_since_epoch(); })
{
    timer_->setObjectName(QStringLiteral("LineTimer"));
    timer_->setSingleShot(true);
    // Line times of a few milliseconds: a coarse timer may fire 5 % early.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &LineSchedule::expired);
}

void LineSchedule::pollQueued(microseconds answerTime, microseconds silence)
{
    queued(false, answerTime, silence);
    timer_->stop(); // the port's own watchdog answers for a poll that does not leave
}

void LineSchedule::writeQueued(microseconds answerTime, microseconds silence, milliseconds leaveBound)
{
    queued(true, answerTime, silence);
    timer_->start(leaveBound);
}

void LineSchedule::queued(bool write, microseconds answerTime, microseconds silence)
{
    phase_ = Phase::Queued;
    write_ = write;
    answerTime_ = answerTime;
    silence_ = silence;
}

void LineSchedule::frameLeft()
{
    if (phase_ == Phase::Queued)
        enter(Phase::Answer, answerTime_);
}

void LineSchedule::replyTaken()
{
    // Bytes taken while the poll is still in the port are not its reply (a late answer to an
    // earlier frame, or noise): nothing goes out behind the poll, whose answer's time starts
    // once it has left and outlasts the silence after them.
    if (phase_ == Phase::Queued)
        return;
    // A reply may come after its time has passed: the silence after it is kept either way.
    const bool wasWrite = writeOnLine();
    enter(Phase::Silence, silence_);
    // What waited for the write's echo only (a stop, an exit) goes on now.
    if (wasWrite && phase_ == Phase::Silence)
        runWaiting();
}

void LineSchedule::release()
{
    phase_ = Phase::Free;
    timer_->stop();
    QMetaObject::invokeMethod(this, &LineSchedule::runWaiting, Qt::QueuedConnection);
}

void LineSchedule::holdWaiting()
{
    ++holds_;
}

void LineSchedule::resumeWaiting()
{
    if (holds_ > 0 && --holds_ == 0)
        runWaiting();
}

bool LineSchedule::writesPending() const
{
    return writeOnLine() || !waiting_.empty();
}

void LineSchedule::whenFree(std::function<void()> work)
{
    waiting_.push_back({std::move(work), false});
    runWaiting();
}

void LineSchedule::afterWrites(std::function<void()> work)
{
    if (writesPending()) {
        waiting_.push_back({std::move(work), true});
        return;
    }
    work();
}

void LineSchedule::enter(Phase phase, microseconds time)
{
    if (time <= microseconds::zero()) {
        free();
        return;
    }
    phase_ = phase;
    const milliseconds interval = ceil<milliseconds>(time);
    if (phase == Phase::Silence && waiting_.empty()) {
        // Nobody needs the line before the next tick, which looks at the clock itself. The
        // interval stays what the silence holds, as when the timer keeps it.
        timer_->stop();
        timer_->setInterval(interval);
        silenceEnds_ = clock_() + interval;
        return;
    }
    timer_->start(interval);
}

LineSchedule::Phase LineSchedule::phase() const
{
    return silenceOnClock() && clock_() >= silenceEnds_ ? Phase::Free : phase_;
}

bool LineSchedule::silenceOnClock() const
{
    return phase_ == Phase::Silence && !timer_->isActive();
}

void LineSchedule::timeSilenceForWaiting()
{
    if (waiting_.empty() || !silenceOnClock())
        return;
    const nanoseconds left = silenceEnds_ - clock_();
    if (left > nanoseconds::zero())
        timer_->start(ceil<milliseconds>(left));
}

void LineSchedule::free()
{
    phase_ = Phase::Free;
    timer_->stop();
    runWaiting();
}

void LineSchedule::runWaiting()
{
    if (running_ || holds_ > 0)
        return;
    running_ = true;
    while (holds_ == 0 && !waiting_.empty()) {
        const bool afterWritesOnly = waiting_.front().afterWritesOnly;
        if (afterWritesOnly ? writeOnLine() : lineBusy())
            break;
        std::function<void()> work = std::move(waiting_.front().work);
        waiting_.pop_front();
        work();
    }
    running_ = false;
    timeSilenceForWaiting();
}

void LineSchedule::expired()
{
    switch (phase_) {
    case Phase::Queued:
        // The panel decides what an overdue write means; the line is not free until it has.
        emit writeOverdue();
        return;
    case Phase::Answer:
        emit answerTimeUp();
        free();
        return;
    case Phase::Silence:
    case Phase::Free:
        free();
        return;
    }
}
