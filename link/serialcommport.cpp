// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serialcommport.h"

#include <QDeadlineTimer>

SerialCommPort::SerialCommPort(QObject *parent)
    : DevicePort(parent)
{
    connect(&serial_, &QSerialPort::readyRead, this, [this] { received(serial_.readAll()); });
    connect(&serial_, &QSerialPort::bytesWritten, this, &SerialCommPort::outputProgress);
    connect(&serial_, &QSerialPort::errorOccurred, this, &SerialCommPort::onError);
}

SerialCommPort::~SerialCommPort()
{
    // Nothing is reported by a port that is going away.
    disconnect(&serial_, nullptr, this, nullptr);
    releaseIfOpen();
}

bool SerialCommPort::openHandle(const QString &device, int baud, QString &why)
{
    serial_.setPortName(device);
    serial_.setBaudRate(baud);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    serial_.clearError();
    if (serial_.open(QIODevice::ReadWrite))
        return true;
    why = openFailure(device);
    return false;
}

QString SerialCommPort::openFailure(const QString &device) const
{
    switch (serial_.error()) {
    case QSerialPort::DeviceNotFoundError:
        return noSuchPort();
    case QSerialPort::PermissionError:
        return deniedReason(device);
    case QSerialPort::UnsupportedOperationError:
        return settingsRefused(serial_.errorString());
    default:
        break;
    }
    return serial_.errorString();
}

void SerialCommPort::closeHandle(bool discardOutput)
{
    if (discardOutput)
        (void)serial_.clear(QSerialPort::Output); // given up on: the system's own close must not wait for them
    serial_.close();
}

bool SerialCommPort::queue(const QByteArray &bytes, QString &why)
{
    if (serial_.write(bytes) == bytes.size())
        return true;
    why = serial_.errorString();
    return false;
}

bool SerialCommPort::handOver(const QDeadlineTimer &deadline)
{
    while (serial_.bytesToWrite() > 0 && serial_.waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    return serial_.bytesToWrite() == 0;
}

void SerialCommPort::onError(QSerialPort::SerialPortError error)
{
    // Errors of a closed port belong to an open attempt, which reports them itself; once an
    // opening has failed, what follows is its echo.
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError: // a read that ends is a device that hung up
        lineFailed(adapterGone());
        break;
    case QSerialPort::WriteError:
        lineFailed(writeFailed(serial_.errorString()));
        break;
    default:
        break;
    }
}
