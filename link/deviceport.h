// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"
#include "link/portmap.h"

#include <QSerialPort>

#include <functional>
#include <optional>
#include <utility>

class QDeadlineTimer;
class QTimer;

// What every port on a device of the system shares, whichever way it drives the device
// (QSerialPort, or termios directly): the device behind the port number, the refusals of an
// opening (the console, a rate or framing the modules lack, a device another holder has),
// and when queued bytes count as gone.
//
// Bytes handed to the system have not left yet: where the driver says what its output queue
// still holds (a UART, a USB adapter), a frame has left once that queue is empty too.
// Closing sends everything still queued first, within a bound, because a configuration
// write is often followed by a close. Failures of the device itself (unplugged adapter,
// failed write, a line that stopped taking bytes) close the port and are reported once
// through portFailed(). The port is taken for this port alone, also against root and under
// another name of the device.
class DevicePort : public CommPort
{
    Q_OBJECT

public:
    using Handle = decltype(std::declval<const QSerialPort &>().handle()); // a descriptor, a HANDLE on Windows

    explicit DevicePort(QObject *parent = nullptr);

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

    // How many bytes the driver's output queue of the open device holds; 0 where the driver
    // does not say (a pseudo-terminal).
    using DriverQueue = std::function<qint64(Handle)>;
    // The system's count unless a test stands in a driver of its own.
    void setDriverQueue(DriverQueue queue) { driverQueue_ = std::move(queue); }

    // What the port still holds and what the driver holds: bytes not yet on the line.
    // outputWritten() is raised once both are empty, except inside a close, whose result
    // says it.
    [[nodiscard]] qint64 bytesToWrite() const override;

protected:
    bool openDevice(QString &reason) override;
    bool closeDevice() override;
    Handed writeDevice(const QByteArray &bytes, QString &reason) override;

    // How the device is driven. Opens the device at the rate, 8N1, raw, no flow control;
    // on failure sets why.
    virtual bool openHandle(const QString &device, int baud, QString &why) = 0;
    // Closes it; discardOutput: what it still holds was given up on and must not hold up the close.
    virtual void closeHandle(bool discardOutput) = 0;
    [[nodiscard]] virtual bool handleOpen() const = 0;
    [[nodiscard]] virtual Handle handle() const = 0;
    // Bytes the port itself still holds, not yet handed to the driver.
    [[nodiscard]] virtual qint64 heldByPort() const = 0;
    // Takes bytes to send; false with why when the device refused them.
    virtual bool queue(const QByteArray &bytes, QString &why) = 0;
    // Hands what the port holds to the driver, waiting until the deadline at most; false
    // when some is left.
    virtual bool handOver(const QDeadlineTimer &deadline) = 0;
    // Hands over what the driver takes now, without waiting.
    virtual void handOverNow() = 0;

    // For the backend: bytes went from the port to the driver.
    void outputProgress();
    // For the backend: the open device failed (hung up, a write failed). Reported once; a
    // close that is draining reports it itself.
    void lineFailed(const QString &reason);
    // Whether a failure of the device is still news: it is open and none was reported.
    [[nodiscard]] bool failureIsNews() const { return !failed_ && handleOpen(); }
    // For destructors: a port destroyed while open still sends what it was given, within
    // the bound of a close.
    void releaseIfOpen();

    // Why an opening was refused, as both ports word it.
    [[nodiscard]] static QString noSuchPort();
    [[nodiscard]] static QString inUse();
    // The system refused to open an existing path: not this user's, or another program's.
    [[nodiscard]] static QString deniedReason(const QString &device);
    [[nodiscard]] QString settingsRefused(const QString &detail) const;
    [[nodiscard]] static QString writeFailed(const QString &detail);
    [[nodiscard]] static QString adapterGone();

private:
    [[nodiscard]] QString targetDevice() const;
    [[nodiscard]] std::optional<QString> refusalBeforeOpening(const QString &device) const;
    [[nodiscard]] bool drain();
    // Drains unless the port failed, throws away what did not leave and closes.
    bool release();
    [[nodiscard]] qint64 heldByDriver() const;
    // Raises outputWritten() once nothing is held; the driver's queue raises no event when
    // it empties, so it is looked at again at the pace of the line.
    void checkOutputLeft();
    // True when the driver holds bytes (held of them), which are looked at again when they
    // should have left.
    bool watchDriverQueue(qint64 held);
    // Bounds the time held bytes have to leave.
    void armWatchdog(qint64 held);
    void onWatchdog();
    void fail(const QString &reason);

    DriverQueue driverQueue_;
    // Armed by a write with the bound of what was held; the bytes held then must have left
    // when it fires. Never blocks: a stalled line is found from the event loop.
    QTimer *watchdog_;
    QTimer *driverPoll_; // looks at the driver's queue again while it holds bytes
    int openBaud_ = 0;        // the rate the device was opened at
    qint64 accepted_ = 0;     // bytes written since the port opened
    qint64 mustHaveLeft_ = 0; // of those, how many must have left when the watchdog fires
    QString device_;                           // this device whatever the number; empty: the number decides
    PortMap::ExplicitDevices explicitDevices_; // port number → device, over the listing
    QString current_;                          // the device of the latest opening, which a failure names
    QString drainFailure_;                     // why the device failed while a close drained it
    bool failed_ = false;                      // this opening has been reported as failed already
    bool closing_ = false;                     // a close is draining
};
