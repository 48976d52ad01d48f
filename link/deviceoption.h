// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/portmap.h"

#include <QString>
#include <QStringList>

#include <variant>

// The tool's command-line option "--device N=DEVICE": port number N ("COMN", 1 … 9) opens
// DEVICE, for example /dev/serial/by-id/usb-…-if00-port0, a pty or a line behind Ethernet
// ("tcp://10.0.0.7:4001", NetLine), instead of the N-th listed port. The option may be
// given once per port number. An error is a text for the user that quotes the argument as
// TypedText shows it.
namespace DeviceOption {

struct Choice {
    int portNumber = 0;
    QString device;
    bool operator==(const Choice &) const = default;
};

// One argument, the text after --device: "3=/dev/ttyUSB1" is port 3 on /dev/ttyUSB1. N is
// one digit 1 … 9; DEVICE is everything after the first '=', not blank. A URL must name a
// network line, and is kept in its one spelling; a device path is not looked at here: one
// that does not exist is reported when its port is opened.
[[nodiscard]] std::variant<Choice, QString> parseArgument(const QString &argument);

// Every argument given, in order: the device of each port number named, or the error of
// the first bad argument (a port number named twice is one).
[[nodiscard]] std::variant<PortMap::ExplicitDevices, QString> parseArguments(const QStringList &arguments);

} // namespace DeviceOption
