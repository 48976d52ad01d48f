// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fakecommport.h"

#include <QMetaObject>

#include <utility>

bool FakeCommPort::openDevice(QString &reason)
{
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
    if (queued_ == 0)
        return true;
    queued_ = 0;
    report(QStringLiteral("the adapter stopped sending"));
    return false;
}

bool FakeCommPort::writeDevice(const QByteArray &bytes, QString &)
{
    writes << Write{bytes, settings(), commPort()};
    emit wrote(bytes);
    if (!deliverDuringWrite.isEmpty())
        received(std::exchange(deliverDuringWrite, {}));
    if (stallWrites || holdInDriver)
        queued_ += bytes.size();
    if (holdInDriver)
        QMetaObject::invokeMethod(this, &CommPort::outputWritten, Qt::QueuedConnection);
    return true;
}

void FakeCommPort::finishWriting()
{
    queued_ = 0;
    emit outputWritten();
}

std::unique_ptr<CommPort> FakePortFactory::create() const
{
    auto port = std::make_unique<FakeCommPort>();
    port->refuseOpen = refuseOpen;
    made_ << port.get();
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
