// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/deliveryqueue.h"

#include "sim/virtualbus.h"

#include <algorithm>

// Keeps reply blocks sorted by their due time on the bus clock and emits each one when that time
// has come. schedule() turns a plan's relative times into clock times, and arm() then picks what
// calls deliverDue() next: a queued call, the timer or, while the clock is frozen, the bus's
// clockAdvanced signal. A collision on the bus changes the bytes still waiting, not their times.
DeliveryQueue::DeliveryQueue(VirtualBus &bus, QObject *parent)
    : QObject(parent)
    , bus_(bus)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DeliveryQueue::deliverDue);
    connect(&bus_, &VirtualBus::clockAdvanced, this, &DeliveryQueue::deliverDue);
    connect(&bus_, &VirtualBus::collided, this, &DeliveryQueue::garble);
}

void DeliveryQueue::schedule(const QList<Delivery> &plan)
{
    const SimClock::Time now = bus_.clock().now();
    for (const Delivery &delivery : plan) {
        const Delivery item{now + delivery.at, delivery.bytes};
        // After every block due at the same time or earlier, so equal times keep their order.
        const auto place = std::upper_bound(items_.begin(), items_.end(), item,
                                            [](const Delivery &a, const Delivery &b) { return a.at < b.at; });
        items_.insert(place, item);
    }
    arm();
}

void DeliveryQueue::clear()
{
    items_.clear();
    // A call already posted can't be recalled; it finds the queue empty and only resets posted_.
    timer_.stop();
}

std::optional<SimClock::Time> DeliveryQueue::nextIn() const
{
    if (items_.isEmpty())
        return std::nullopt;
    // An overdue block counts as due now, not as a negative wait.
    return std::max(SimClock::Time{0}, items_.first().at - bus_.clock().now());
}

void DeliveryQueue::deliverDue()
{
    // Reset before arm() runs, or arm() could not post again.
    posted_ = false;
    while (!items_.isEmpty() && items_.first().at <= bus_.clock().now()) {
        // Taken off the queue before the signal, so a receiver may call schedule() or clear() from
        // its slot.
        const QByteArray bytes = items_.takeFirst().bytes;
        emit due(bytes);
    }
    arm();
}

void DeliveryQueue::garble(const QByteArray &noise)
{
    // Counts across blocks: three noise bytes over two blocks of two change the first block and
    // one byte of the second.
    qsizetype n = 0;
    for (Delivery &item : items_) {
        for (qsizetype i = 0; i < item.bytes.size() && n < noise.size(); ++i, ++n)
            item.bytes[i] = char(item.bytes.at(i) & noise.at(n));
    }
}

// Waits are rounded up to whole milliseconds, so 1.2 ms becomes 2 and the timer does not aim ahead
// of the block.
void DeliveryQueue::arm()
{
    timer_.stop();
    const std::optional<SimClock::Time> wait = nextIn();
    if (!wait)
        return;
    if (*wait == SimClock::Time{0}) {
        // One posted call delivers all that is due, so a second is not needed.
        if (!posted_) {
            posted_ = true;
            QMetaObject::invokeMethod(this, &DeliveryQueue::deliverDue, Qt::QueuedConnection);
        }
        return;
    }
    // A frozen clock moves only when stepped, and the step delivers.
    if (!bus_.clock().frozen())
        timer_.start(std::chrono::ceil<std::chrono::milliseconds>(*wait));
}
