// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <chrono>

// What a network line adds to every answer's time: how much later than the end of its line
// time (LineTime::roundTrip with no allowance) a reply's awaited byte arrived, taken as a
// high percentile of the recent replies, so that one slow reply does not slow the line for
// long and a jittery network still has room. Every reply is late by its module's own start
// too, which the line's allowances give it already (a panel's 40 ms, the quick search's
// first byte): up to ModuleStart of the percentile is taken as the module's, the rest as the
// network's. Before any reply it is the longest round trip to the server seen (opening the
// connection, an RFC 2217 setting's answer); a reply later than the allowance is measured all
// the same when it comes, and the allowance grows. Never more than
// LineTime::LongestNetworkAllowance.
class NetDelay
{
public:
    static constexpr int Recent = 32;       // replies the percentile is taken over
    static constexpr int PercentileOf = 90; // %
    // Beyond the percentile, and the round trip before any reply: the timers' jitter.
    static constexpr std::chrono::milliseconds Margin{1};
    // Of a reply's lateness, what a module takes to start answering on a local line (the
    // simulator's take 3 … 6 ms through a pseudo-terminal).
    static constexpr std::chrono::milliseconds ModuleStart{10};

    // A round trip to the server seen before any reply (the connection, a negotiation).
    void sawRoundTrip(std::chrono::microseconds roundTrip);
    // A reply's awaited byte arrived late after the end of its line time (0 or less: on time).
    void replyLate(std::chrono::microseconds late);
    [[nodiscard]] std::chrono::milliseconds allowance() const;

private:
    QList<std::chrono::microseconds> recent_; // oldest first
    std::chrono::microseconds roundTrip_{0};
};
