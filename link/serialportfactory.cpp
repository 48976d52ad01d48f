#include "link/serialportfactory.h"

#include "link/portmap.h"
#include "link/serialcommport.h"

std::unique_ptr<CommPort> SerialPortFactory::create() const
{
    return std::make_unique<SerialCommPort>();
}

QStringList SerialPortFactory::portDescriptions() const
{
    QStringList descriptions;
    for (const QString &device : PortMap::devices(PortNumbers))
        descriptions << PortMap::displayName(device);
    return descriptions;
}
