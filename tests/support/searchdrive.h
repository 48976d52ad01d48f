// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <functional>

// Runs a search by its timer (object name "Timer") to its end: each wait is ended at once, as
// when it runs out, by tick, and what the port and the line posted meanwhile is delivered.
// No real timer runs out. False when the search does not end.
[[nodiscard]] inline bool driveSearchToEnd(QTimer &timer, const std::function<void()> &tick)
{
    for (int step = 0; step < 100'000; ++step) {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        if (!timer.isActive())
            return true;
        if (timer.isSingleShot())
            timer.stop();
        tick();
    }
    return false;
}
