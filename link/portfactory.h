#pragma once

#include <QString>

#include <memory>

class CommPort;

// How a window gets its port: the tool hands out serial ports, the demo ports on the
// virtual bus, tests their fakes. The main window passes its factory on to each panel.
class PortFactory
{
public:
    virtual ~PortFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<CommPort> create() const = 0;
    // The device port number n stands for, shown beside "COMn".
    [[nodiscard]] virtual QString deviceFor(int portNumber) const = 0;
};
