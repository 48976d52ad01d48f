// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/serialserver.h"

#include "tests/support/childprocess.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A port the loopback has free now; ser2net takes it a moment later.
int freeTcpPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

} // namespace

SerialServer::SerialServer(QString device, Mode mode, int baud)
    : device_(std::move(device))
    , mode_(mode)
    , baud_(baud)
    , tcpPort_(freeTcpPort())
{
}

SerialServer::~SerialServer()
{
    stop();
}

QString SerialServer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(mode_ == Mode::Raw ? QStringLiteral("tcp") : QStringLiteral("rfc2217")).arg(tcpPort_);
}

bool SerialServer::start()
{
    stop();
    const QString accepter = mode_ == Mode::Raw ? QStringLiteral("tcp") : QStringLiteral("telnet(rfc2217),tcp");
    // -u: the tool locks the device itself, and the pseudo-terminal is the simulator's.
    // No character delay: the replies go out as they come, as a server set up for Modbus does.
    const QStringList arguments{
        QStringLiteral("-d"), QStringLiteral("-u"),
        QStringLiteral("-Y"), QStringLiteral("connection: &line"),
        QStringLiteral("-Y"), QStringLiteral("  accepter: %1,127.0.0.1,%2").arg(accepter).arg(tcpPort_),
        QStringLiteral("-Y"), QStringLiteral("  connector: serialdev,%1,%2n81,local").arg(device_).arg(baud_),
        QStringLiteral("-Y"), QStringLiteral("  options:"),
        QStringLiteral("-Y"), QStringLiteral("    chardelay: false"),
    };
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QStringLiteral("ser2net"), arguments);
    if (!process_->waitForStarted())
        return false;
    // ser2net says nothing when it listens: a connection that is taken says it.
    const QDeadlineTimer deadline(30s); // a server that never listens, not a measure
    while (!accepting()) {
        if (deadline.hasExpired() || process_->state() != QProcess::Running)
            return false;
        process_->waitForFinished(20);
    }
    return true;
}

bool SerialServer::accepting() const
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(tcpPort_));
    const bool taken = probe.waitForConnected(1000);
    probe.abort();
    return taken;
}

void SerialServer::stop()
{
    if (process_)
        stopProcess(*process_);
    process_.reset();
}
