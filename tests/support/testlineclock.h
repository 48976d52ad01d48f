// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/pollrun.h"

#include <QObject>
#include <QTimer>

#include <chrono>

// The clock a test's line keeps the silence after an answer on when nothing waits for the
// line: it stands still until the test lets the line's hold run out, as it fires the line's
// timer for every other hold, so that no silence ends by itself on a slow machine.
struct TestLineClock {
    static inline std::chrono::nanoseconds now{};
    [[nodiscard]] static std::chrono::nanoseconds read() { return now; }

    // Every poll driver of the window or the logger keeps its time here.
    static void drive(const QObject &owner)
    {
        for (PollRun *run : owner.findChildren<PollRun *>())
            run->setClock(&read);
    }

    // The hold the line timer stands for (its interval) has passed on the clock: a silence
    // kept there is over. The timer itself, if it runs, is the caller's to fire.
    static void passHold(const QTimer &line) { now += std::chrono::milliseconds(line.interval()); }
};
