// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/serialportfactory.h"

#include <QString>

#include <chrono>

// A master polling the 2117's sixteen inputs through the pty of qlix-2800r-sim: the tool's
// panel, its port alone, or mbpoll beside them. Each is measured over a window that begins after a warm-up,
// so that neither's start (a window built, a program loaded) is counted against its polls.
namespace Bench {

struct LineFigures {
    std::chrono::milliseconds period{};
    double seconds = 0;    // the window's length
    double polls = 0;      // requests sent in the window
    double replies = 0;    // replies taken in the window
    double cpuSeconds = 0; // the master's CPU time in the window

    [[nodiscard]] double percentOfCore() const { return 100.0 * cpuSeconds / seconds; }
    [[nodiscard]] double msPerPoll() const { return polls > 0 ? 1000.0 * cpuSeconds / polls : 0; }
};

constexpr auto WarmUp = std::chrono::seconds(2);

using Driver = SerialPortFactory::Driver;

// The 2117 panel on port 1 = device, window-modal over the main window as the tool opens it,
// reading for the time given through ports of the driver given.
[[nodiscard]] LineFigures pollPanelThroughPty(const QString &device, int baud, std::chrono::seconds duration,
                                              Driver driver);
// The port and the link alone sending the panel's poll at its period, with no window: what
// polling costs the tool below its windows.
[[nodiscard]] LineFigures pollPortThroughPty(const QString &device, int baud, std::chrono::milliseconds period,
                                             std::chrono::seconds duration, Driver driver);

void printLineFigures(const char *master, const LineFigures &figures);

} // namespace Bench
