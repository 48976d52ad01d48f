// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/simserver.h"

#include <QCoreApplication>

namespace Bench {

// Starts the simulator from the benchmark's own directory, with one -m for each module and a rate
// only when a device is given. The constructor blocks up to ten seconds for the first output,
// whose line becomes device(); the destructor ends the process.
SimServer::SimServer(const QStringList &modules, const QString &device, int baud)
{
    QStringList arguments{QStringLiteral("--real-time")};
    for (const QString &module : modules)
        arguments << QStringLiteral("-m") << module;
    if (!device.isEmpty())
        arguments << QStringLiteral("--rate") << QString::number(baud) << device;
    process_.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/qlix-2800r-sim"));
    process_.setArguments(arguments);
    process_.start();
    if (process_.waitForReadyRead(10000))
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

SimServer::~SimServer()
{
    process_.terminate();
    process_.waitForFinished(5000);
}

} // namespace Bench
