// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The kernel's console: boot messages, logs and often a login run on it, so the tool never
// opens it, also where the system lists it among the serial ports.
namespace SystemConsole {

// The tty names in the text of /sys/class/tty/console/active ("tty0 ttyS0\n"): every one
// is a console.
[[nodiscard]] QStringList namesIn(QByteArrayView active);

// This machine's console ttys, and "console" itself (/dev/console).
[[nodiscard]] QStringList names();

// Whether device (a path; links such as /dev/serial0 are followed) is one of the consoles
// named. A device that does not exist is none.
[[nodiscard]] bool isConsole(const QString &device, const QStringList &consoleNames);

} // namespace SystemConsole
