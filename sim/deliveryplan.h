#pragma once

#include "sim/simclock.h"
#include "sim/simfault.h"

#include <QByteArray>
#include <QList>

// How a reply reaches the master.
enum class LineTiming {
    RealTime, // after the request's and the reply's time on the line plus the turnaround,
              // in blocks as a USB adapter hands them over
    Instant,  // at once (on the next turn of the event loop); a fault's delays still count
};

// A module's reply as it goes on the line, and the fault that paces it.
struct SimReply {
    QByteArray bytes;
    SimFault fault;
};

// One block of received bytes, at a time counted from the write of the request.
struct Delivery {
    SimClock::Time at;
    QByteArray bytes;
};

namespace DeliveryPlan {

inline constexpr SimClock::Time Turnaround = std::chrono::milliseconds(3);
inline constexpr int AdapterBlock = 32; // most bytes a USB adapter hands over at once
inline constexpr int BitsPerByte = 10;   // start, eight data bits, stop

// The time bytes take on the line at baud.
[[nodiscard]] SimClock::Time lineTime(qsizetype bytes, int baud);

// The blocks in which the reply to a request of requestLength bytes arrives.
[[nodiscard]] QList<Delivery> plan(qsizetype requestLength, const SimReply &reply, int baud, LineTiming timing);

} // namespace DeliveryPlan
