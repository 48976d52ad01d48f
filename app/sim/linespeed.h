// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The speed of a terminal in baud, any rate the driver takes, 28800 included: the speed
// constants of termios have no 28800, so on Linux the speed goes through termios2.
namespace LineSpeed {

// False, with error set, when the terminal cannot run at baud.
[[nodiscard]] bool set(int fd, int baud, QString &error);
// The terminal's output speed in baud; 0 when it cannot be read.
[[nodiscard]] int of(int fd);

} // namespace LineSpeed
