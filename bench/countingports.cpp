// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/countingports.h"

#include "link/commport.h"

namespace Bench {

std::unique_ptr<CommPort> CountingPorts::create() const
{
    std::unique_ptr<CommPort> port = inner_.create();
    PortCounts &c = counts_;
    // The slots hold the counts and not this factory, so the PortCounts must outlive each port
    // made; the connections end with the port, their context object.
    QObject::connect(port.get(), &CommPort::outputWritten, port.get(), [&c] { ++c.polls; });
    QObject::connect(port.get(), &CommPort::onComm, port.get(), [&c] { ++c.replies; });
    QObject::connect(port.get(), &CommPort::portFailed, port.get(), [&c] { ++c.failures; });
    return port;
}

} // namespace Bench
