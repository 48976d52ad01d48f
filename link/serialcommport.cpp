#include "link/serialcommport.h"

#include "link/baudcodes.h"
#include "link/linetime.h"
#include "link/portmap.h"

#include <QDeadlineTimer>
#include <QFile>

#include <chrono>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Waits until the driver has put every byte on the wire, not just taken it.
#ifdef Q_OS_WIN
bool waitUntilSent(HANDLE handle)
{
    return FlushFileBuffers(handle) != 0;
}
#else
bool waitUntilSent(int descriptor)
{
    while (::tcdrain(descriptor) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}
#endif

enum class Refusal { Missing, Forbidden, Taken };

// QSerialPort says "permission" for a device this user may not open, for one another
// program holds, and for a missing one whose lock another process holds as it tries it.
Refusal whyRefused(const QString &device)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    if (::access(path.constData(), F_OK) != 0)
        return Refusal::Missing;
    if (::access(path.constData(), R_OK | W_OK) != 0)
        return Refusal::Forbidden;
#else
    Q_UNUSED(device); // Windows refuses a port another program holds with "access denied"
#endif
    return Refusal::Taken;
}

} // namespace

SerialCommPort::SerialCommPort(QObject *parent)
    : CommPort(parent)
{
    connect(&serial_, &QSerialPort::readyRead, this, [this] { received(serial_.readAll()); });
    connect(&serial_, &QSerialPort::errorOccurred, this, &SerialCommPort::onError);
}

SerialCommPort::~SerialCommPort()
{
    // Nothing is reported by a port that is going away.
    disconnect(&serial_, nullptr, this, nullptr);
    if (serial_.isOpen() && !failed_)
        (void)drain();
}

QString SerialCommPort::deviceName() const
{
    return PortMap::displayName(serial_.isOpen() ? openedDevice_ : targetDevice());
}

QString SerialCommPort::targetDevice() const
{
    return device_.isEmpty() ? PortMap::deviceFor(commPort()) : device_;
}

bool SerialCommPort::openDevice(QString &reason)
{
    const QString device = targetDevice();
    if (device.isEmpty()) {
        reason = tr("no such port");
        return false;
    }
    const int baud = baudRate();
    if (baud == 0) {
        reason = tr("unsupported rate %1").arg(settings().section(QLatin1Char(','), 0, 0));
        return false;
    }
    // The modules' line is always 8 data bits, no parity, 1 stop bit.
    if (settings().compare(BaudCode::settingsText(QString::number(baud)), Qt::CaseInsensitive) != 0) {
        reason = tr("unsupported settings \"%1\": the line is n,8,1").arg(settings());
        return false;
    }
    serial_.setPortName(device);
    serial_.setBaudRate(baud);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    serial_.clearError();
    if (!serial_.open(QIODevice::ReadWrite)) {
        reason = openFailure(device);
        return false;
    }
    openedDevice_ = device;
    failed_ = false;
    return true;
}

QString SerialCommPort::openFailure(const QString &device) const
{
    switch (serial_.error()) {
    case QSerialPort::DeviceNotFoundError:
        return tr("no such port");
    case QSerialPort::PermissionError:
        switch (whyRefused(device)) {
        case Refusal::Missing:
            return tr("no such port");
        case Refusal::Forbidden:
            return tr("permission denied: the user must belong to the dialout group");
        case Refusal::Taken:
            return tr("in use by another program");
        }
        break;
    case QSerialPort::UnsupportedOperationError:
        return tr("the device does not accept %1 (%2)").arg(settings(), serial_.errorString());
    default:
        break;
    }
    return serial_.errorString();
}

bool SerialCommPort::closeDevice()
{
    if (!serial_.isOpen())
        return !failed_; // a failure while draining has closed it already
    if (failed_) {
        serial_.close();
        return false;
    }
    const bool sent = drain();
    if (!serial_.isOpen())
        return false; // the drain ran into a failure, which reported itself
    serial_.close();
    if (!sent)
        fail(tr("closed before the adapter had sent every queued byte"));
    return sent;
}

bool SerialCommPort::drain()
{
    const QDeadlineTimer deadline(LineTime::drainBound(serial_.bytesToWrite(), serial_.baudRate()));
    while (serial_.bytesToWrite() > 0 && serial_.waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    return serial_.isOpen() && serial_.bytesToWrite() == 0 && waitUntilSent(serial_.handle());
}

bool SerialCommPort::writeDevice(const QByteArray &bytes, QString &reason)
{
    // Queued only: the bytes go out from the event loop, or at the latest when the port closes.
    if (serial_.write(bytes) == bytes.size())
        return true;
    failed_ = true;
    reason = tr("write failed: %1").arg(serial_.errorString());
    return false;
}

void SerialCommPort::onError(QSerialPort::SerialPortError error)
{
    // Errors of a closed port belong to an open attempt, which reports them itself; once an
    // opening has failed, what follows is its echo.
    if (failed_ || !serial_.isOpen())
        return;
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError: // a read that ends is a device that hung up
        fail(tr("the adapter was removed or stopped responding"));
        break;
    case QSerialPort::WriteError:
        fail(tr("write failed: %1").arg(serial_.errorString()));
        break;
    default:
        break;
    }
}

void SerialCommPort::fail(const QString &reason)
{
    failed_ = true;
    deviceFailed(reason);
}
