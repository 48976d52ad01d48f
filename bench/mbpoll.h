// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/ptypoll.h"

#include <optional>

namespace Bench {

// mbpoll reading the 2117's sixteen inputs (function 2, inputs 0 … 15) at address 1 on the
// device at the rate and period given; nothing when mbpoll is not installed (Debian
// package mbpoll) or does not start. Its polls in the window are its count over the whole
// run prorated, for it says how many it sent only when it ends.
[[nodiscard]] std::optional<LineFigures> pollWithMbpoll(const QString &device, int baud, std::chrono::milliseconds period,
                                                        std::chrono::seconds duration);

} // namespace Bench
