// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include <chrono>

// The virtual bus's own time: inputs move with it and replies fall due on it. It runs
// with the wall clock; frozen, it stands still and moves only when stepped, so a test
// decides exactly when a reply arrives and what an input reads.
class SimClock
{
public:
    using Time = std::chrono::microseconds;

    SimClock();

    [[nodiscard]] Time now() const;
    [[nodiscard]] bool frozen() const { return frozen_; }

    void freeze();
    // Runs on with the wall clock from where it stands.
    void run();
    void advance(Time step);

private:
    QElapsedTimer wall_;
    Time base_{0}; // time at the last (re)start of wall_, or the frozen time
    bool frozen_ = false;
};
