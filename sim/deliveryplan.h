// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/simclock.h"
#include "sim/simfault.h"

#include <QByteArray>
#include <QList>

namespace DeliveryPlan {

// A module's latency unless it is given one: its turnaround.
inline constexpr SimClock::Time Turnaround = std::chrono::milliseconds(3);
// A USB adapter in low-latency mode hands over what has come in every millisecond, at most
// AdapterBlock bytes at once.
inline constexpr SimClock::Time AdapterPeriod = std::chrono::milliseconds(1);
inline constexpr int AdapterBlock = 32;
inline constexpr int BitsPerByte = 10;   // start, eight data bits, stop

} // namespace DeliveryPlan

// How a reply reaches the master.
enum class LineTiming {
    RealTime, // after the request's time on the line, the module's latency and the reply's
              // time, in blocks as a USB adapter hands them over
    Instant,  // at once (on the next turn of the event loop); a fault's delays still count
};

// A module's reply as it goes on the line, the fault that paces it, and how long after the
// request's last byte the module starts answering in real time.
struct SimReply {
    QByteArray bytes;
    SimFault fault;
    SimClock::Time latency = DeliveryPlan::Turnaround;
};

// One block of received bytes, at a time counted from the write of the request.
struct Delivery {
    SimClock::Time at;
    QByteArray bytes;
};

namespace DeliveryPlan {

// The time bytes take on the line at baud.
[[nodiscard]] SimClock::Time lineTime(qsizetype bytes, int baud);

// The blocks in which the reply to a request of requestLength bytes arrives.
[[nodiscard]] QList<Delivery> plan(qsizetype requestLength, const SimReply &reply, int baud, LineTiming timing);

} // namespace DeliveryPlan
