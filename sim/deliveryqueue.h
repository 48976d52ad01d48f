// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/deliveryplan.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <optional>

class VirtualBus;

// Replies on their way to a receiver, handed out when they fall due on the bus clock:
// by a timer while the clock runs, and when the clock is stepped while it is frozen.
// What is due at once comes on the next turn of the event loop, never inside the write.
class DeliveryQueue : public QObject
{
    Q_OBJECT

public:
    explicit DeliveryQueue(VirtualBus &bus, QObject *parent = nullptr);

    // The plan's times count from now.
    void schedule(const QList<Delivery> &plan);
    void clear();
    [[nodiscard]] bool isEmpty() const { return items_.isEmpty(); }
    // Bus time until the next block, nothing when the queue is empty.
    [[nodiscard]] std::optional<SimClock::Time> nextIn() const;

    // Hands out every block that is due.
    void deliverDue();
    // Another talker's bytes on the line: the bytes still to come read zero wherever a bit
    // of noise does (RS-485 receivers see a zero where any driver sends one), from the first.
    void garble(const QByteArray &noise);

signals:
    void due(const QByteArray &bytes);

private:
    void arm();

    VirtualBus &bus_;
    QTimer timer_;
    QList<Delivery> items_; // times on the bus clock, earliest first
    bool posted_ = false;   // a delivery on the next turn of the event loop is on its way
};
