// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/ptypoll.h"

#include <optional>

namespace Bench {

// What mbpoll did, with what shows whether it really waited for its replies: a master that
// reads a reply left over on the line answers each request with the one before and never
// waits, which makes it look cheaper than it is.
struct MbpollFigures {
    LineFigures line;
    double cycleMs = 0;        // its whole run over its polls: from one request to the next
    double shortestCycleMs = 0; // the period, the request and its reply on the line
    int repliesShown = 0;      // polls whose sixteen values it printed
    int transmitted = 0;       // its own counts over the whole run
    int received = 0;

    // Each cycle had room for the request and its reply, and every reply it took was shown.
    [[nodiscard]] bool waited() const { return cycleMs >= shortestCycleMs && repliesShown == received; }
};

// mbpoll reading the 2117's sixteen inputs (function 2, inputs 0 … 15) at address 1 on the
// device at the rate and period given; nothing when mbpoll is not installed (Debian
// package mbpoll) or does not start. Its polls in the window are its count over the whole
// run prorated, for it says how many it sent only when it ends. The device must be a line
// nobody used before it, so that no earlier reply waits there.
[[nodiscard]] std::optional<MbpollFigures> pollWithMbpoll(const QString &device, int baud,
                                                          std::chrono::milliseconds period,
                                                          std::chrono::seconds duration);

} // namespace Bench
