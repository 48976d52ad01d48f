// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rate of a terminal device given in bits a second, also where the system has no
// constant for it (28800): Linux takes any rate through its second termios interface.
namespace LineRate {

// Sets both directions of the open device fd to baud, leaving every other setting; false
// with errno set when the device refuses it.
[[nodiscard]] bool set(int fd, int baud);

} // namespace LineRate
