/*
 * Shares the line through one holder, one single-shot timer and one queue of waiting work. Sending
 * a poll or a write takes the line and starts the timer; the matching done call, or a reply's
 * timeout, gives it back. The queue then runs in order until a piece of work takes the line again.
 * An overdue write is only announced, and its hold is left for the owner to end.
 */
#include "panels/frame/lineschedule.h"

#include <QTimer>

LineSchedule::LineSchedule(QObject *parent)
    : QObject(parent)
    , timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("LineTimer"));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &LineSchedule::expired);
}

void LineSchedule::pollSent(std::chrono::microseconds roundTrip)
{
    holder_ = Holder::Reply;
    // Rounded up so that the line is not freed early: 5200 µs waits 6 ms.
    timer_->start(std::chrono::ceil<std::chrono::milliseconds>(roundTrip));
}

void LineSchedule::replyDone()
{
    // A late call must not free a line that a write holds by now.
    if (holder_ == Holder::Reply)
        free();
}

void LineSchedule::writeSent(std::chrono::milliseconds bound)
{
    holder_ = Holder::Write;
    timer_->start(bound);
}

void LineSchedule::written()
{
    if (holder_ == Holder::Write)
        free();
}

void LineSchedule::release()
{
    holder_ = Holder::Nobody;
    timer_->stop();
    QMetaObject::invokeMethod(this, &LineSchedule::runWaiting, Qt::QueuedConnection);
}

bool LineSchedule::lineBusy() const
{
    return holder_ != Holder::Nobody;
}

void LineSchedule::whenFree(std::function<void()> work)
{
    waiting_.push_back(std::move(work));
    runWaiting();
}

bool LineSchedule::writesPending() const
{
    return holder_ == Holder::Write || !waiting_.empty();
}

void LineSchedule::afterWrites(std::function<void()> work)
{
    if (writesPending()) {
        waiting_.push_back(std::move(work));
        return;
    }
    work();
}

void LineSchedule::free()
{
    holder_ = Holder::Nobody;
    timer_->stop();
    runWaiting();
}

void LineSchedule::runWaiting()
{
    if (running_)
        return;
    running_ = true;
    while (!lineBusy() && !waiting_.empty()) {
        // Taken off the queue before it runs, since the work may queue more or call back into this
        // loop.
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        work();
    }
    running_ = false;
}

void LineSchedule::expired()
{
    if (holder_ == Holder::Write) {
        // The panel decides what an overdue write means; the line is not free until it has.
        emit writeOverdue();
        return;
    }
    free();
}
