// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The kernel's low-latency mode of a serial device: received bytes are handed on at once.
// Without it an FTDI adapter holds them for its latency timer, 16 ms by default, longer than
// a quick search gives a module to start answering. Only Linux has the mode, and only
// drivers that take TIOCSSERIAL; a pseudo-terminal does not.
namespace LowLatency {

// Asks for the mode on an open device; false where it is refused, which changes nothing else.
bool request(int fd);

} // namespace LowLatency
