#pragma once

#include "link/commport.h"

#include <QSerialPort>

// The port of the real line: a QSerialPort behind the port number.
//
// Output is queued and goes out from the event loop, so the send step never blocks.
// Closing sends everything still queued first, within a bound, because QSerialPort's own
// close() throws queued bytes away and a configuration write is often followed by a close.
// Failures of the device itself (unplugged adapter, failed write) close the port and are
// reported once through portFailed().
class SerialCommPort : public CommPort
{
    Q_OBJECT

public:
    explicit SerialCommPort(QObject *parent = nullptr);
    // A port destroyed while open still sends what it was given.
    ~SerialCommPort() override;

    // Opens this device ("/dev/ttyUSB0", a pty) instead of the one the port number maps to;
    // empty goes back to the port number. Takes effect at the next open.
    void setDevice(const QString &device) { device_ = device; }
    [[nodiscard]] const QString &device() const { return device_; }

    // The device that is open, or the one the next open would use, or a text saying there is none.
    [[nodiscard]] QString deviceName() const override;

protected:
    bool openDevice(QString &reason) override;
    bool closeDevice() override;
    bool writeDevice(const QByteArray &bytes, QString &reason) override;

private:
    [[nodiscard]] QString targetDevice() const;
    [[nodiscard]] QString openFailure(const QString &device) const;
    [[nodiscard]] bool drain();
    void onError(QSerialPort::SerialPortError error);
    void fail(const QString &reason);

    QSerialPort serial_;
    QString device_;       // explicit device; empty: the port number decides
    QString openedDevice_; // what the open port is attached to
    bool failed_ = false;  // this opening has been reported as failed already
};
