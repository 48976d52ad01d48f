// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CommPort;

// How a window gets its port: the tool hands out serial ports, the demo ports on the
// virtual bus, tests their fakes. The main window passes its factory on to each panel.
class PortFactory
{
public:
    virtual ~PortFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<CommPort> create() const = 0;
    static constexpr int PortNumbers = 9; // "COM1" … "COM9"

    // What each port number stands for, from one listing of the system's ports: entry n - 1
    // describes "COMn" (its device, or that it has none), shown beside it.
    [[nodiscard]] virtual QStringList portDescriptions() const = 0;
};
