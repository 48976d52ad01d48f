#include "link/serialportfactory.h"

#include "link/portmap.h"
#include "link/serialcommport.h"
#include "link/systemconsole.h"

namespace {

const QString ConsoleDescription = QStringLiteral("%1 (系统控制台，不可用)");

} // namespace

std::unique_ptr<CommPort> SerialPortFactory::create() const
{
    return std::make_unique<SerialCommPort>();
}

QStringList SerialPortFactory::portDescriptions() const
{
    const QStringList consoles = SystemConsole::names();
    QStringList descriptions;
    for (const QString &device : PortMap::devices(PortNumbers)) {
        descriptions << (SystemConsole::isConsole(device, consoles) ? ConsoleDescription.arg(device)
                                                                     : PortMap::displayName(device));
    }
    return descriptions;
}
