// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchpace.h"

#include "link/frames.h"
#include "link/linetime.h"
#include "search/searchsweep.h"

#include <algorithm>

using namespace std::chrono;

namespace {

constexpr int ReplyBytes = Frames::registerReplyLength(16);
// A fixed period keeps a thin margin after the reply's line time.
constexpr milliseconds ReplyMargin{10};

} // namespace

// The fixed wait stays at 0, as a quick search takes its waits from firstByte_.
SearchPace SearchPace::quick(milliseconds firstByte)
{
    SearchPace pace;
    pace.mode_ = Mode::Quick;
    pace.firstByte_ = firstByte;
    return pace;
}

SearchPace SearchPace::fixed(milliseconds wait)
{
    SearchPace pace;
    pace.mode_ = Mode::Fixed;
    pace.fixed_ = wait;
    return pace;
}

// Only a fixed pace ignores the rate; without one, the sweep's period for baud applies.
milliseconds SearchPace::at(int baud) const
{
    return mode_ == Mode::Fixed ? fixed_ : SearchSweep::period(baud);
}

milliseconds SearchPace::fullAllowance() const
{
    // The longer one wins, so a generous first-byte allowance is not cut back when a search falls
    // back to the full one.
    return std::max(firstByte_, LineTime::ResponseAllowance);
}

Qt::TimerType SearchPace::timerType() const
{
    return mode_ == Mode::Window ? Qt::CoarseTimer : Qt::PreciseTimer;
}

milliseconds SearchPace::shortest(int baud)
{
    // Rounded up, since a fraction cut off would make the period too short: 41.2 ms becomes 42.
    return ceil<milliseconds>(LineTime::roundTrip(LineTime::FrameBytes, ReplyBytes, baud, ReplyMargin));
}
