// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

// The time a reading is kept with, as the system's local time shows it, without a look-up
// of the time zone at every reply: the monotonic clock counts from the system's clock read
// at most once a second, under the offset from UTC looked up at most once a minute. What it
// gives carries that offset, so that whatever formats or compares it needs no look-up
// either. A change of the system's clock shows within a second, and one of its offset
// (summer time) within a minute; meanwhile a time shows the instant it was under the
// offset before.
namespace ReadingClock {

[[nodiscard]] QDateTime now();

} // namespace ReadingClock
