/*
 * Works out how long a scan waits at each address for a given rate: the search's own period, a
 * fixed time, or the line time of query and reply plus margins. quick() and fixed() choose the
 * mode that at() follows.
 */
#include "app/scan/scanwait.h"

#include "link/frames.h"
#include "link/linetime.h"
#include "search/searchsweep.h"

#include <algorithm>

using namespace std::chrono;

namespace {

constexpr int ReplyBytes = Frames::registerReplyLength(16);
constexpr milliseconds QuickStep{10};
// The scanner's waits keep their own thin margin after the reply's line time.
constexpr milliseconds ReplyMargin{10};

} // namespace

ScanWait ScanWait::quick()
{
    ScanWait wait;
    wait.mode_ = Mode::Quick;
    return wait;
}

ScanWait ScanWait::fixed(milliseconds fixedWait)
{
    ScanWait wait;
    wait.mode_ = Mode::Fixed;
    wait.fixed_ = fixedWait;
    return wait;
}

milliseconds ScanWait::at(int baud) const
{
    switch (mode_) {
    case Mode::Window:
        break;
    case Mode::Quick: {
        const milliseconds needed = ceil<milliseconds>(LineTime::roundTrip(LineTime::FrameBytes, ReplyBytes, baud, ReplyMargin)) + QuickMargin;
        // Rounds up to a whole step: 41 ms gives (41 + 9) / 10 * 10 = 50, while 40 stays 40. The
        // search's period is the upper limit.
        return std::min(SearchSweep::period(baud), (needed + QuickStep - 1ms) / QuickStep * QuickStep);
    }
    case Mode::Fixed:
        return fixed_;
    }
    return SearchSweep::period(baud);
}

milliseconds ScanWait::shortest(int baud)
{
    return ceil<milliseconds>(LineTime::roundTrip(LineTime::FrameBytes, ReplyBytes, baud, ReplyMargin));
}
