// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

// The time a reading is kept with, as the system's local time shows it, without a look-up
// of the time zone at every reply: the monotonic clock counts from a local time read at
// most once a second. What it gives carries its offset from UTC, so that whatever formats
// or compares it needs no look-up either. A change of the system's clock or of summer time
// shows within a second.
namespace ReadingClock {

[[nodiscard]] QDateTime now();

} // namespace ReadingClock
