#include "link/serialportfactory.h"

#include "link/portmap.h"
#include "link/serialcommport.h"

std::unique_ptr<CommPort> SerialPortFactory::create() const
{
    return std::make_unique<SerialCommPort>();
}

QString SerialPortFactory::deviceFor(int portNumber) const
{
    return PortMap::displayName(PortMap::deviceFor(portNumber));
}
