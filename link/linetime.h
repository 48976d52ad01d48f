#pragma once

#include <QtGlobal>

#include <chrono>

// Times on the line at 10 bits a byte (start, 8 data, stop), which every timing rule of
// the windows and the port is built on.
namespace LineTime {

inline constexpr int BitsPerByte = 10;
inline constexpr int FrameBytes = 8; // every request the tool sends
// What a close waits beyond the line time of the bytes still queued before it gives up on
// an adapter that has stopped sending: a USB adapter's latency and a loaded machine.
inline constexpr std::chrono::milliseconds DrainMargin{250};
// The margin a poll leaves its reply beyond the line time and turnaround.
inline constexpr std::chrono::milliseconds ReplyMargin{10};

[[nodiscard]] std::chrono::microseconds ofBytes(qint64 bytes, int baud);
// From a request's first byte to its reply's last: both on the line, the 3.5 character
// times of silence in front of the reply, and ReplyMargin.
[[nodiscard]] std::chrono::microseconds roundTrip(int requestBytes, int replyBytes, int baud);
// How long a close may wait for queued bytes to leave.
[[nodiscard]] std::chrono::milliseconds drainBound(qint64 queuedBytes, int baud);

} // namespace LineTime
