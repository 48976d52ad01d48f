// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One holder of a line at a time. QSerialPort's exclusive mode (TIOCEXCL) does not bind
// root, and its lock file goes by the name the device was opened under, so one line opened
// under a link and under its own path had two masters. A lock on the opened descriptor
// binds every process whatever the name, and goes with the descriptor when it is closed.
// Windows needs none: it opens a port for one program only.
namespace PortLock {

// Takes the device open on fd; false only when another holder has it (a device or a system
// that takes no such locks is used as it is).
[[nodiscard]] bool take(int fd);

} // namespace PortLock
