// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <chrono>

// What a network line adds to every answer's time: how much later than the end of its line
// time (LineTime::roundTrip with no allowance) a reply's awaited byte arrived, taken as a
// high percentile of the recent replies, so that one slow reply does not slow the line for
// long and a jittery network still has room. Before any reply it starts from what opening
// the connection took (a round trip to the server) and what a serial server may hold a reply
// before it sends it on. Never more than LineTime::LongestNetworkAllowance.
class NetDelay
{
public:
    static constexpr int Recent = 32;       // replies the percentile is taken over
    static constexpr int PercentileOf = 90; // %
    // Beyond the percentile: the event loop's and the timers' jitter.
    static constexpr std::chrono::milliseconds Margin{3};
    // Before any reply: what a serial server may hold a reply before it sends it on
    // (ser2net's default gap ends 20 ms after the last byte at the slowest).
    static constexpr std::chrono::milliseconds ServerHold{20};

    // A round trip to the server seen before any reply (the connection, a negotiation).
    void sawRoundTrip(std::chrono::microseconds roundTrip);
    // A reply's awaited byte arrived late after the end of its line time (0 or less: on time).
    void replyLate(std::chrono::microseconds late);
    [[nodiscard]] std::chrono::milliseconds allowance() const;

private:
    QList<std::chrono::microseconds> recent_; // oldest first
    std::chrono::microseconds roundTrip_{0};
};
