// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <chrono>

// Times on the line at 10 bits a byte (start, 8 data, stop), which every timing rule of
// the windows and the port is built on.
namespace LineTime {

inline constexpr int BitsPerByte = 10;
inline constexpr int FrameBytes = 8; // every request the tool sends, and the echo of a write
// What a close waits beyond the line time of the bytes still queued before it gives up on
// an adapter that has stopped sending: a USB adapter's latency and a loaded machine.
inline constexpr std::chrono::milliseconds DrainMargin{250};
// How long after a request's last byte a module may take to start answering, with what a
// USB adapter holds received bytes for (16 ms by default on common chips): nobody talks
// over an answer that starts within it.
inline constexpr std::chrono::milliseconds ResponseAllowance{40};
// The longest a module may be found to take to start answering, beyond which a window's
// line would stand still for it: its latency is taken up to this.
inline constexpr std::chrono::milliseconds LongestLatency{1000};
// The most a network line's own delay may add to every answer's time (measured or fixed).
inline constexpr std::chrono::milliseconds LongestNetworkAllowance{1000};

// 1200 and 2400 baud, where a reply of a few dozen bytes takes a good part of the windows'
// usual period: their timers run at a slower one there.
[[nodiscard]] constexpr bool slowRate(int baud)
{
    return baud == 1200 || baud == 2400;
}

[[nodiscard]] std::chrono::microseconds ofBytes(qint64 bytes, int baud);
// The 3.5 character times of silence that separate two frames on the line.
[[nodiscard]] std::chrono::microseconds silence(int baud);
// From a request's first byte to its answer's last: both on the line, the silence in front
// of the answer, and the time the module is given to start answering.
[[nodiscard]] std::chrono::microseconds roundTrip(int requestBytes, int answerBytes, int baud,
                                                  std::chrono::milliseconds allowance = ResponseAllowance);
// How long a close may wait for queued bytes to leave.
[[nodiscard]] std::chrono::milliseconds drainBound(qint64 queuedBytes, int baud);

} // namespace LineTime
