// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>

// A model's panel polling its simulated module on the virtual bus in real time, opened
// through the model table as the main window opens it. Every poll changes the module's
// first input, so that every reply shown repaints something.
namespace Bench {

struct PollFigures {
    int polls = 0;          // requests that left the port
    std::size_t shown = 0;  // replies that reached the screen
    double medianUs = 0;    // from a reply's last block at the port to the repaint
    double p99Us = 0;
    double cpuSeconds = 0;
};

// Models 2117 (circles) and 2412 (reading boxes).
[[nodiscard]] PollFigures pollPanel(int model, int baud, std::chrono::seconds duration);

void printFigures(int model, int baud, std::chrono::seconds duration, const PollFigures &figures);

} // namespace Bench
