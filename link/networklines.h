// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/portmap.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <variant>

// The lines behind Ethernet a technician adds while the tool runs (the main window's
// "网络端口…", a URL typed into the register console's port box): each is given a port number
// of the windows, as --device N=URL gives one, for the rest of the run.
class NetworkLines
{
    Q_DECLARE_TR_FUNCTIONS(NetworkLines)

public:
    // Tells the factory that number stands for url from now on (SerialPortFactory::mapDevice).
    using Map = std::function<void(int number, const QString &url)>;

    // named: what the command line gave the port numbers (--device).
    NetworkLines(PortMap::ExplicitDevices named, Map map);

    // number (1 … 9) stands for the line's URL, written in its one spelling, from now on.
    void add(int number, const QString &url);
    // The number url stands for: one that does already, else the first the system lists no
    // device for, which it is given; 0 when every number has a device.
    [[nodiscard]] int numberFor(const QString &url);
    // The number the line text names stands for (numberFor), or the one message why there is
    // none: the text is no line, or every number has a device.
    [[nodiscard]] std::variant<int, QString> numberForLine(const QString &text);
    // The first number without a device, where a new line goes unless told; 0 when none.
    [[nodiscard]] int firstFree() const;

private:
    PortMap::ExplicitDevices named_;
    Map map_;
};
