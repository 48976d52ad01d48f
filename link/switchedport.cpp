// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/switchedport.h"

#include "link/deviceport.h"
#include "link/netline.h"
#include "link/netport.h"

#include <utility>

SwitchedPort::SwitchedPort(SerialMaker makeSerial, QObject *parent)
    : CommPort(parent)
    , makeSerial_(std::move(makeSerial))
    , explicitDevices_(std::make_shared<const PortMap::ExplicitDevices>())
{
}

SwitchedPort::~SwitchedPort() = default;

void SwitchedPort::setNetworkAllowance(std::optional<std::chrono::milliseconds> fixed)
{
    fixedAllowance_ = fixed;
    if (net_)
        net_->setNetworkAllowance(fixed);
}

QString SwitchedPort::target() const
{
    return device_.isEmpty() ? PortMap::deviceFor(commPort(), *explicitDevices_) : device_;
}

QString SwitchedPort::deviceName() const
{
    if (portOpen() && open_)
        return open_->deviceName();
    const QString device = target();
    if (NetLine::isUrl(device)) {
        const auto line = NetLine::parse(device);
        if (const NetLine *net = std::get_if<NetLine>(&line))
            return net->url();
    }
    return PortMap::displayName(device);
}

LineKind SwitchedPort::lineKind() const
{
    if (portOpen() && open_)
        return open_->lineKind();
    const auto line = NetLine::parse(target());
    const NetLine *net = std::get_if<NetLine>(&line);
    return net ? net->kind : LineKind::Serial;
}

std::chrono::milliseconds SwitchedPort::networkAllowance() const
{
    return open_ ? open_->networkAllowance() : std::chrono::milliseconds(0);
}

QByteArray SwitchedPort::wireHeader(Wire direction) const
{
    return open_ ? open_->wireHeader(direction) : QByteArray();
}

qint64 SwitchedPort::bytesToWrite() const
{
    return open_ ? open_->bytesToWrite() : 0;
}

bool SwitchedPort::openDevice(QString &reason)
{
    const QString device = target();
    CommPort *port = nullptr;
    if (NetLine::isUrl(device)) {
        const auto parsed = NetLine::parse(device);
        if (const QString *error = std::get_if<QString>(&parsed)) {
            reason = *error;
            return false;
        }
        const NetLine &line = std::get<NetLine>(parsed);
        // The same line keeps what was measured of it.
        if (!net_ || net_->line() != line) {
            net_ = NetPort::forLine(line);
            net_->setNetworkAllowance(fixedAllowance_);
            connect(net_.get(), &CommPort::onComm, this, &SwitchedPort::takeInner);
            connect(net_.get(), &CommPort::outputWritten, this, &SwitchedPort::innerWritten);
            connect(net_.get(), &CommPort::portFailed, this, &SwitchedPort::innerFailed);
        }
        port = net_.get();
    } else {
        if (!serial_) {
            serial_ = makeSerial_();
            connect(serial_.get(), &CommPort::onComm, this, &SwitchedPort::takeInner);
            connect(serial_.get(), &CommPort::outputWritten, this, &SwitchedPort::innerWritten);
            connect(serial_.get(), &CommPort::portFailed, this, &SwitchedPort::innerFailed);
        }
        serial_->setDevice(device);
        port = serial_.get();
    }
    open_ = port;
    writesHeld_ = 0;
    // The inner port answers to this one's number and line, and is never told to the monitor
    // twice: what this port hands on is told by this port.
    port->setCommPort(commPort());
    port->setSettings(settings());
    port->setTapped(false);
    port->setInBufferSize(inBufferSize());
    // A failure it reports, this port passes on.
    return port->openIfClosed();
}

bool SwitchedPort::closeDevice()
{
    return !open_ || open_->closeIfOpen();
}

CommPort::Handed SwitchedPort::writeDevice(const QByteArray &bytes, QString &reason)
{
    Q_UNUSED(reason); // the inner port reports its own failure, which this one passes on
    if (!open_)
        return Handed::Refused;
    // What left at once this port announces; the inner port announces only what it held.
    const Handed handed = open_->handOn(bytes);
    if (handed == Handed::Held)
        ++writesHeld_;
    return handed;
}

void SwitchedPort::fetchWaiting()
{
    if (open_ && open_->portOpen() && open_->inBufferCount() > 0)
        received(open_->input());
}

void SwitchedPort::awaitingChanged()
{
    // The inner port wakes this one once the bytes this one waits for have come.
    if (open_ && open_->portOpen())
        open_->setRThreshold(bytesAwaited());
}

void SwitchedPort::takeInner()
{
    if (open_ && open_->portOpen())
        receivedInEventLoop(open_->input());
}

void SwitchedPort::innerWritten()
{
    // A write that left at once is announced by this port itself.
    if (writesHeld_ == 0 || !open_ || open_->bytesToWrite() > 0)
        return;
    writesHeld_ = 0;
    emit outputWritten();
}

void SwitchedPort::innerFailed(const QString &message)
{
    passOnFailure(message);
}
