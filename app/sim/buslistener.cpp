// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sim/buslistener.h"

#include "sim/virtualbus.h"

#include <algorithm>

// Cuts a master's bytes into frames and queues the bus's replies. heard() feeds the framer and
// frameEnded() closes a frame whose silence has passed; both pass a finished frame to hear(), and
// what the queue then finds due leaves as reply(). heard() never starts the timer, so callers must
// follow it with quiet().
BusListener::BusListener(VirtualBus &bus, Rate rate, QObject *parent)
    : QObject(parent)
    , bus_(bus)
    , rate_(std::move(rate))
    , framer_(RtuFramer::gapAt(rate_()))
    , queue_(bus)
{
    frameEnd_.setSingleShot(true);
    frameEnd_.setTimerType(Qt::PreciseTimer);
    connect(&frameEnd_, &QTimer::timeout, this, &BusListener::frameEnded);
    connect(&queue_, &DeliveryQueue::due, this, &BusListener::reply);
}

void BusListener::heard(const QByteArray &bytes)
{
    // Asked anew each time, since the rate may have changed since the last bytes.
    framer_.setGap(RtuFramer::gapAt(rate_()));
    if (const std::optional<QByteArray> frame = framer_.feed(bytes, bus_.clock().now()))
        hear(*frame);
}

void BusListener::quiet()
{
    frameEnded();
}

void BusListener::frameEnded()
{
    if (const std::optional<QByteArray> frame = framer_.expire(bus_.clock().now()))
        hear(*frame);
    // Rounded up, so 1.2 ms left waits 2 ms and the timer does not fire before the gap is over.
    if (const std::optional<SimClock::Time> end = framer_.endsAt())
        frameEnd_.start(std::max(std::chrono::milliseconds(0),
                                 std::chrono::ceil<std::chrono::milliseconds>(*end - bus_.clock().now())));
}

void BusListener::hear(const QByteArray &frame)
{
    queue_.deliverDue();
    queue_.schedule(bus_.write(frame, rate_()));
}
