// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"
#include "link/portmap.h"

#include <QSerialPort>

class QTimer;

// The port of the real line: a QSerialPort behind the port number.
//
// Output is queued and goes out from the event loop, so the send step never blocks.
// Closing sends everything still queued first, within a bound, because QSerialPort's own
// close() throws queued bytes away and a configuration write is often followed by a close.
// Failures of the device itself (unplugged adapter, failed write, a line that stopped
// taking bytes) close the port and are reported once through portFailed().
class SerialCommPort : public CommPort
{
    Q_OBJECT

public:
    explicit SerialCommPort(QObject *parent = nullptr);
    // A port destroyed while open still sends what it was given, within the same bound.
    ~SerialCommPort() override;

    // Opens this device ("/dev/ttyUSB0", a pty) whatever the port number; empty goes back
    // to the port number. Takes effect at the next open.
    void setDevice(const QString &device) { device_ = device; }
    [[nodiscard]] const QString &device() const { return device_; }
    // The devices named for port numbers (--device), each opened by its number instead of
    // the listed port. Takes effect at the next open.
    void setExplicitDevices(const PortMap::ExplicitDevices &devices) { explicitDevices_ = devices; }

    // The device that is open or whose failure closed the port; otherwise the one the next
    // open would use, or a text saying there is none.
    [[nodiscard]] QString deviceName() const override;

    // What QSerialPort still holds: bytes the system has not taken yet. outputWritten() is
    // raised once it is empty, except inside a close, whose result says it.
    [[nodiscard]] qint64 bytesToWrite() const override { return serial_.bytesToWrite(); }

protected:
    bool openDevice(QString &reason) override;
    bool closeDevice() override;
    bool writeDevice(const QByteArray &bytes, QString &reason) override;

private:
    [[nodiscard]] QString targetDevice() const;
    [[nodiscard]] QString openFailure(const QString &device) const;
    [[nodiscard]] bool drain();
    // Drains unless the port failed, throws away what did not leave and closes.
    bool release();
    void onBytesWritten(qint64 bytes);
    void armWatchdog();
    void onWatchdog();
    void onError(QSerialPort::SerialPortError error);
    void fail(const QString &reason);

    QSerialPort serial_;
    // Armed by a write with the bound of what was queued; the bytes queued then must have
    // left when it fires. Never blocks: a stalled line is found from the event loop.
    QTimer *watchdog_;
    qint64 mustLeave_ = 0;
    QString device_;                           // this device whatever the number; empty: the number decides
    PortMap::ExplicitDevices explicitDevices_; // port number → device, over the listing
    QString current_;                          // the device of the latest opening, which a failure names
    QString drainFailure_;                     // why the device failed while a close drained it
    bool failed_ = false;                      // this opening has been reported as failed already
    bool closing_ = false;                     // a close is draining
};
