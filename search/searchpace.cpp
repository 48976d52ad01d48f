#include "search/searchpace.h"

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

SearchPace SearchPace::quick()
{
    SearchPace pace;
    pace.mode_ = Mode::Quick;
    return pace;
}

SearchPace SearchPace::fixed(milliseconds fixedWait)
{
    SearchPace pace;
    pace.mode_ = Mode::Fixed;
    pace.fixed_ = fixedWait;
    return pace;
}

milliseconds SearchPace::at(int baud) const
{
    switch (mode_) {
    case Mode::Window:
        break;
    case Mode::Quick: {
        const milliseconds needed = ceil<milliseconds>(LineTime::roundTrip(LineTime::FrameBytes, ReplyBytes, baud, ReplyMargin)) + QuickMargin;
        return std::min(SearchSweep::period(baud), (needed + QuickStep - 1ms) / QuickStep * QuickStep);
    }
    case Mode::Fixed:
        return fixed_;
    }
    return SearchSweep::period(baud);
}

Qt::TimerType SearchPace::timerType() const
{
    return mode_ == Mode::Window ? Qt::CoarseTimer : Qt::PreciseTimer;
}

milliseconds SearchPace::shortest(int baud)
{
    return ceil<milliseconds>(LineTime::roundTrip(LineTime::FrameBytes, ReplyBytes, baud, ReplyMargin));
}
