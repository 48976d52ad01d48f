// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The kernel's console: boot messages, logs and often a login run on it, so the tool never
// opens it, also where the system lists it among the serial ports, and also under a name of
// its own: a link to it, or a node made with its device numbers.
namespace SystemConsole {

// The tty names in the text of /sys/class/tty/console/active ("tty0 ttyS0\n"): every one
// is a console.
[[nodiscard]] QStringList namesIn(QByteArrayView active);

// Character devices of one major number and a run of minor numbers.
struct DeviceNumbers {
    unsigned majorNumber = 0;
    unsigned firstMinor = 0;
    unsigned lastMinor = 0;

    friend bool operator==(const DeviceNumbers &, const DeviceNumbers &) = default;
};

struct Consoles {
    QStringList names;           // tty names: "console", "ttyS0"
    QList<DeviceNumbers> numbers; // what their device nodes carry
};

// The consoles named, with the numbers the kernel publishes for each under ttyClass
// ("ttyClass/ttyS0/dev" reads "4:64"). tty0 is whichever virtual terminal is in front, so
// it stands for every one of them.
[[nodiscard]] Consoles named(const QStringList &names, const QString &ttyClass = QStringLiteral("/sys/class/tty"));

// This machine's consoles, "console" itself (/dev/console) among them.
[[nodiscard]] Consoles ofThisMachine();

// Whether device (a path; links such as /dev/serial0 are followed) is one of the consoles:
// by its tty name, or for a character device by its numbers, whatever its name. A device
// that does not exist is none.
[[nodiscard]] bool isConsole(const QString &device, const Consoles &consoles);

} // namespace SystemConsole
