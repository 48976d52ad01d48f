// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/deviceport.h"

#include <QSerialPort>

// The port of the real line through QSerialPort, on every system.
//
// Output is queued and goes out from the event loop, so the send step never blocks. Its
// close sends what is still queued, because QSerialPort's own close() throws queued bytes
// away.
class SerialCommPort : public DevicePort
{
    Q_OBJECT

public:
    explicit SerialCommPort(QObject *parent = nullptr);
    ~SerialCommPort() override;

protected:
    bool openHandle(const QString &device, int baud, QString &why) override;
    void closeHandle(bool discardOutput) override;
    [[nodiscard]] bool handleOpen() const override { return serial_.isOpen(); }
    [[nodiscard]] Handle handle() const override { return serial_.handle(); }
    [[nodiscard]] qint64 heldByPort() const override { return serial_.bytesToWrite(); }
    bool queue(const QByteArray &bytes, QString &why) override;
    bool handOver(const QDeadlineTimer &deadline) override;
    void handOverNow() override { (void)serial_.waitForBytesWritten(0); }

private:
    [[nodiscard]] QString openFailure(const QString &device) const;
    void onError(QSerialPort::SerialPortError error);

    QSerialPort serial_;
};
