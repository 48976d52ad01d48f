// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simclock.h"

// Keeps time as a base plus what the wall timer has counted since its last start; while frozen,
// the base alone is the time.
SimClock::SimClock()
{
    wall_.start();
}

SimClock::Time SimClock::now() const
{
    if (frozen_)
        return base_;
    return base_ + std::chrono::duration_cast<Time>(std::chrono::nanoseconds(wall_.nsecsElapsed()));
}

void SimClock::freeze()
{
    // Read before frozen_ is set, or now() would leave out the time elapsed since the last start.
    base_ = now();
    frozen_ = true;
}

void SimClock::run()
{
    if (!frozen_)
        return;
    wall_.restart();
    frozen_ = false;
}

void SimClock::advance(Time step)
{
    base_ += step;
}
