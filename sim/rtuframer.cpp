// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/rtuframer.h"

#include "sim/deliveryplan.h"

// Collects heard bytes in one buffer and cuts it where the silence since the last bytes exceeds
// the gap. feed() lets expire() close the earlier frame before adding its own bytes, so a returned
// frame holds only what came before the silence. A run that grows too long is emptied and marked,
// and the mark lasts until the next silence.
std::optional<QByteArray> RtuFramer::feed(const QByteArray &bytes, SimClock::Time now)
{
    std::optional<QByteArray> ended = expire(now);
    if (bytes.isEmpty())
        return ended;
    hearing_ = true;
    last_ = now;
    if (overlong_ || buffer_.size() + bytes.size() > MaxFrame) {
        overlong_ = true;
        buffer_.clear();
    } else {
        buffer_.append(bytes);
    }
    return ended;
}

std::optional<QByteArray> RtuFramer::expire(SimClock::Time now)
{
    if (!hearing_ || now - last_ <= gap_)
        return std::nullopt;
    return take();
}

std::optional<SimClock::Time> RtuFramer::endsAt() const
{
    if (!hearing_)
        return std::nullopt;
    // expire() wants strictly more than the gap: with last_ at 1000 and a gap of 1750, 2750 is too
    // early and 2751 ends the frame.
    return last_ + gap_ + SimClock::Time{1};
}

std::optional<QByteArray> RtuFramer::take()
{
    const bool whole = !overlong_;
    QByteArray frame = std::exchange(buffer_, {});
    hearing_ = false;
    overlong_ = false;
    if (!whole)
        return std::nullopt;
    return frame;
}

SimClock::Time RtuFramer::gapAt(int baud)
{
    // Below 19200 the 3.5 characters are always longer than the floor.
    const SimClock::Time floor = std::chrono::microseconds(1750);
    // Seven characters halved give 3.5 in whole-number arithmetic, about 3.6 ms at 9600 baud.
    return std::max(floor, DeliveryPlan::lineTime(7, baud) / 2);
}
