// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"
#include "link/portmap.h"

#include <QSerialPort>

#include <functional>
#include <utility>

class QTimer;

// The port of the real line: a QSerialPort behind the port number.
//
// Output is queued and goes out from the event loop, so the send step never blocks.
// Bytes handed to the system have not left yet: where the driver says what its output
// queue still holds (a UART, a USB adapter), a frame has left once that queue is empty too.
// Closing sends everything still queued first, within a bound, because QSerialPort's own
// close() throws queued bytes away and a configuration write is often followed by a close.
// Failures of the device itself (unplugged adapter, failed write, a line that stopped
// taking bytes) close the port and are reported once through portFailed(). The port is
// taken for this port alone, also against root and under another name of the device.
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

    using Handle = decltype(std::declval<const QSerialPort &>().handle()); // a descriptor, a HANDLE on Windows
    // How many bytes the driver's output queue of the open device holds; 0 where the driver
    // does not say (a pseudo-terminal).
    using DriverQueue = std::function<qint64(Handle)>;
    // The system's count unless a test stands in a driver of its own.
    void setDriverQueue(DriverQueue queue) { driverQueue_ = std::move(queue); }

    // What QSerialPort still holds and what the driver holds: bytes not yet on the line.
    // outputWritten() is raised once both are empty, except inside a close, whose result
    // says it.
    [[nodiscard]] qint64 bytesToWrite() const override;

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
    [[nodiscard]] qint64 heldByDriver() const;
    // Raises outputWritten() once nothing is held; the driver's queue raises no event when
    // it empties, so it is looked at again at the pace of the line.
    void checkOutputLeft();
    void armWatchdog();
    void onWatchdog();
    void onError(QSerialPort::SerialPortError error);
    void fail(const QString &reason);

    QSerialPort serial_;
    DriverQueue driverQueue_;
    // Armed by a write with the bound of what was held; the bytes held then must have left
    // when it fires. Never blocks: a stalled line is found from the event loop.
    QTimer *watchdog_;
    QTimer *driverPoll_; // looks at the driver's queue again while it holds bytes
    qint64 accepted_ = 0;     // bytes written since the port opened
    qint64 mustHaveLeft_ = 0; // of those, how many must have left when the watchdog fires
    QString device_;                           // this device whatever the number; empty: the number decides
    PortMap::ExplicitDevices explicitDevices_; // port number → device, over the listing
    QString current_;                          // the device of the latest opening, which a failure names
    QString drainFailure_;                     // why the device failed while a close drained it
    bool failed_ = false;                      // this opening has been reported as failed already
    bool closing_ = false;                     // a close is draining
};
