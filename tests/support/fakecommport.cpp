// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fakecommport.h"

#include "link/frames.h"

#include <QMetaObject>

#include <utility>

namespace {

// A single write (05, 06) to a module, which echoes it byte for byte.
bool echoed(const QByteArray &bytes)
{
    // The length test also keeps at(0) and at(1) in range. Address 0 is the Modbus broadcast,
    // which no module answers.
    if (bytes.size() != Frames::EchoLength || bytes.at(0) == 0)
        return false;
    const quint8 function = quint8(bytes.at(1));
    return function == Frames::WriteSingleCoil || function == Frames::WriteSingleRegister;
}

} // namespace

FakeCommPort::FakeCommPort(QObject *parent)
    : CommPort(parent)
{
    // First of the port's own listeners: the echo is in before any window learns the write left.
    connect(this, &CommPort::outputWritten, this, &FakeCommPort::echoWhatLeft);
}

bool FakeCommPort::openDevice(QString &reason)
{
    // A refused open returns before it is recorded, so openCalls holds successful opens only.
    if (!refuseOpen.isEmpty()) {
        reason = refuseOpen;
        return false;
    }
    openCalls << true;
    return true;
}

bool FakeCommPort::closeDevice()
{
    openCalls << false;
    // Writes still waiting to leave are given up here, so their echoes must not turn up after a
    // reopen.
    echoesDue_.clear();
    if (queued_ == 0)
        return true;
    queued_ = 0;
    report(QStringLiteral("the adapter stopped sending"));
    return false;
}

CommPort::Handed FakeCommPort::writeDevice(const QByteArray &bytes, QString &)
{
    // Recorded before wrote() goes out, so a listener finds the write in the list.
    writes << Write{bytes, settings(), commPort(), std::chrono::steady_clock::now()};
    emit wrote(bytes);
    // Emptied as it is taken, so the bytes arrive during one write only.
    if (!deliverDuringWrite.isEmpty())
        received(std::exchange(deliverDuringWrite, {}));
    if (stallWrites || holdInDriver)
        queued_ += bytes.size();
    if (echoWrites && echoed(bytes))
        echoesDue_ << bytes;
    // Queued, so that the signal comes after this call has returned Held to its caller.
    if (holdInDriver)
        QMetaObject::invokeMethod(this, &CommPort::outputWritten, Qt::QueuedConnection);
    // Earlier writes count too: two stalled writes of 8 bytes leave 16 queued, and a later write
    // is Held until finishWriting().
    return queued_ > 0 ? Handed::Held : Handed::Left;
}

void FakeCommPort::finishWriting()
{
    // Zeroed before the signal, so its listeners see bytesToWrite() at 0.
    queued_ = 0;
    emit outputWritten();
}

void FakeCommPort::echoWhatLeft()
{
    // The module hears a write only once it has left the port.
    for (const QByteArray &write : std::exchange(echoesDue_, {})) {
        // The list was already taken out, so closing the port meanwhile would not clear the rest;
        // this check stops them.
        if (portOpen())
            received(write);
    }
}

std::unique_ptr<CommPort> FakePortFactory::create() const
{
    auto port = std::make_unique<FakeCommPort>();
    port->refuseOpen = refuseOpen;
    port->echoWrites = echoWrites;
    port->line = line;
    made_ << port.get();
    // Drops the pointer when the port is destroyed. The lambda uses this factory, which must
    // outlive its ports.
    QObject::connect(port.get(), &QObject::destroyed, port.get(), [this, p = port.get()] { made_.removeOne(p); });
    return port;
}

QStringList FakePortFactory::portDescriptions() const
{
    ++listings;
    QStringList descriptions;
    for (int n = 1; n <= PortNumbers; ++n)
        descriptions << QStringLiteral("fake%1").arg(n);
    return descriptions;
}
