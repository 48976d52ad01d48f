// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serialcommport.h"

#include "link/baudcodes.h"
#include "link/linetime.h"
#include "link/lowlatency.h"
#include "link/portlock.h"
#include "link/systemconsole.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

using Handle = SerialCommPort::Handle;

// Why the port failed, translated where it is reported.
constexpr char NoSuchPort[] = QT_TRANSLATE_NOOP("SerialCommPort", "没有这个端口");
constexpr char IsConsole[] = QT_TRANSLATE_NOOP("SerialCommPort", "这是系统控制台，不能用作通讯端口");
constexpr char InUse[] = QT_TRANSLATE_NOOP("SerialCommPort", "端口被其他程序占用");
constexpr char NoPermission[] = QT_TRANSLATE_NOOP("SerialCommPort", "没有权限：用户须属于 dialout 组");
constexpr char UnsupportedRate[] = QT_TRANSLATE_NOOP("SerialCommPort", "不支持的波特率 %1");
constexpr char UnsupportedSettings[] = QT_TRANSLATE_NOOP("SerialCommPort", "不支持的通讯参数“%1”：总线固定为 n,8,1");
constexpr char DeviceRefusesSettings[] = QT_TRANSLATE_NOOP("SerialCommPort", "设备不接受通讯参数 %1（%2）");
constexpr char WriteFailed[] = QT_TRANSLATE_NOOP("SerialCommPort", "写入失败：%1");
constexpr char AdapterGone[] = QT_TRANSLATE_NOOP("SerialCommPort", "适配器已拔出或停止响应");
constexpr char ClosedUnsent[] = QT_TRANSLATE_NOOP("SerialCommPort", "适配器未能发出全部待发数据，端口已关闭");

// Bytes the driver still holds for the line after QSerialPort handed them over. Its queue
// raises no signal when it empties.
qint64 driverOutputQueue(Handle handle)
{
#ifdef Q_OS_WIN
    COMSTAT status{};
    DWORD errors = 0;
    return ClearCommError(handle, &errors, &status) ? qint64(status.cbOutQue) : 0;
#else
    int held = 0;
    return ::ioctl(handle, TIOCOUTQ, &held) == 0 ? held : 0;
#endif
}

// Waits until the adapter has put the driver's last bytes on the wire. Called once the
// driver's queue is empty, so only the adapter's own buffer is left, whose wait the
// driver bounds.
bool waitUntilSent(Handle handle)
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(handle) != 0;
#else
    while (::tcdrain(handle) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
#endif
}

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
    , driverQueue_(driverOutputQueue)
    , watchdog_(new QTimer(this))
    , driverPoll_(new QTimer(this))
{
    watchdog_->setObjectName(QStringLiteral("writeWatchdog"));
    watchdog_->setSingleShot(true);
    connect(watchdog_, &QTimer::timeout, this, &SerialCommPort::onWatchdog);
    driverPoll_->setObjectName(QStringLiteral("driverQueuePoll"));
    driverPoll_->setSingleShot(true);
    driverPoll_->setTimerType(Qt::PreciseTimer);
    connect(driverPoll_, &QTimer::timeout, this, &SerialCommPort::checkOutputLeft);
    connect(&serial_, &QSerialPort::readyRead, this, [this] { received(serial_.readAll()); });
    connect(&serial_, &QSerialPort::bytesWritten, this, &SerialCommPort::checkOutputLeft);
    connect(&serial_, &QSerialPort::errorOccurred, this, &SerialCommPort::onError);
}

SerialCommPort::~SerialCommPort()
{
    // Nothing is reported by a port that is going away.
    disconnect(&serial_, nullptr, this, nullptr);
    if (serial_.isOpen())
        (void)release();
}

QString SerialCommPort::deviceName() const
{
    // After a failure the listing may already have moved on without the adapter.
    return PortMap::displayName(serial_.isOpen() || failed_ ? current_ : targetDevice());
}

qint64 SerialCommPort::bytesToWrite() const
{
    return serial_.bytesToWrite() + heldByDriver();
}

qint64 SerialCommPort::heldByDriver() const
{
    return serial_.isOpen() ? driverQueue_(serial_.handle()) : 0;
}

QString SerialCommPort::targetDevice() const
{
    return device_.isEmpty() ? PortMap::deviceFor(commPort(), explicitDevices_) : device_;
}

bool SerialCommPort::openDevice(QString &reason)
{
    const QString device = targetDevice();
    current_ = device;
    failed_ = false;
    if (device.isEmpty()) {
        reason = tr(NoSuchPort);
        return false;
    }
    if (SystemConsole::isConsole(device, SystemConsole::ofThisMachine())) {
        reason = tr(IsConsole);
        return false;
    }
    const int baud = baudRate();
    if (baud == 0) {
        reason = tr(UnsupportedRate).arg(settings().section(QLatin1Char(','), 0, 0));
        return false;
    }
    // The modules' line is always 8 data bits, no parity, 1 stop bit.
    if (settings().compare(BaudCode::settingsText(QString::number(baud)), Qt::CaseInsensitive) != 0) {
        reason = tr(UnsupportedSettings).arg(settings());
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
#ifndef Q_OS_WIN
    if (!PortLock::take(serial_.handle())) {
        serial_.close();
        reason = tr(InUse);
        return false;
    }
    // Where the driver refuses the mode, the bytes come as they did.
    (void)LowLatency::request(serial_.handle());
#endif
    accepted_ = 0;
    return true;
}

QString SerialCommPort::openFailure(const QString &device) const
{
    switch (serial_.error()) {
    case QSerialPort::DeviceNotFoundError:
        return tr(NoSuchPort);
    case QSerialPort::PermissionError:
        switch (whyRefused(device)) {
        case Refusal::Missing:
            return tr(NoSuchPort);
        case Refusal::Forbidden:
            return tr(NoPermission);
        case Refusal::Taken:
            return tr(InUse);
        }
        break;
    case QSerialPort::UnsupportedOperationError:
        return tr(DeviceRefusesSettings).arg(settings(), serial_.errorString());
    default:
        break;
    }
    return serial_.errorString();
}

bool SerialCommPort::closeDevice()
{
    const bool reported = failed_;
    const bool sent = release();
    if (!sent && !reported) {
        failed_ = true;
        report(drainFailure_.isEmpty() ? tr(ClosedUnsent) : drainFailure_);
    }
    return sent;
}

bool SerialCommPort::release()
{
    watchdog_->stop();
    driverPoll_->stop();
    drainFailure_.clear();
    closing_ = true;
    const bool sent = !failed_ && drain();
    closing_ = false;
    if (!sent)
        (void)serial_.clear(QSerialPort::Output); // given up on: the system's own close must not wait for them
    serial_.close();
    return sent;
}

bool SerialCommPort::drain()
{
    const int baud = serial_.baudRate();
    const QDeadlineTimer deadline(LineTime::drainBound(bytesToWrite(), baud));
    while (serial_.bytesToWrite() > 0 && serial_.waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    if (serial_.bytesToWrite() > 0 || !drainFailure_.isEmpty())
        return false;
    // The driver's queue empties at the line's pace; look again when it should have.
    for (qint64 held = heldByDriver(); held > 0; held = heldByDriver()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::nanoseconds>(LineTime::ofBytes(held, baud), deadline.remainingTimeAsDuration()));
    }
    return waitUntilSent(serial_.handle());
}

bool SerialCommPort::writeDevice(const QByteArray &bytes, QString &reason)
{
    // Queued only: the bytes go out from the event loop, or at the latest when the port closes.
    if (serial_.write(bytes) == bytes.size()) {
        accepted_ += bytes.size();
        armWatchdog();
        return true;
    }
    failed_ = true;
    reason = tr(WriteFailed).arg(serial_.errorString());
    return false;
}

void SerialCommPort::checkOutputLeft()
{
    // A close waits for the driver's queue itself; what QSerialPort still holds comes back
    // here with its bytesWritten().
    driverPoll_->stop();
    if (closing_ || serial_.bytesToWrite() > 0)
        return;
    if (const qint64 held = heldByDriver(); held > 0) {
        // Rounded up: at least a millisecond, however fast the line.
        driverPoll_->start(std::chrono::ceil<std::chrono::milliseconds>(LineTime::ofBytes(held, serial_.baudRate())));
        return;
    }
    // A queue that stalls is left to the watchdog; until it empties, no outputWritten() lets
    // the next frame come.
    watchdog_->stop();
    emit outputWritten();
}

void SerialCommPort::armWatchdog()
{
    // A write while it is armed leaves its deadline alone: writes coming faster than the
    // bound must not put off the verdict on a line that has stopped.
    if (watchdog_->isActive())
        return;
    mustHaveLeft_ = accepted_;
    watchdog_->start(LineTime::drainBound(bytesToWrite(), serial_.baudRate()));
}

void SerialCommPort::onWatchdog()
{
    // What had to leave by now, read before the line has its last say: a frame that what
    // leaves then lets through arms a deadline of its own.
    const qint64 due = mustHaveLeft_;
    // What the line takes now counts, even if its turn in the event loop had not come yet.
    (void)serial_.waitForBytesWritten(0);
    if (failed_ || !serial_.isOpen())
        return; // that ran into a failure, which has been reported
    const qint64 held = bytesToWrite();
    if (accepted_ - held < due)
        fail(tr(AdapterGone));
    else if (held > 0)
        armWatchdog();
}

void SerialCommPort::onError(QSerialPort::SerialPortError error)
{
    // Errors of a closed port belong to an open attempt, which reports them itself; once an
    // opening has failed, what follows is its echo.
    if (failed_ || !serial_.isOpen())
        return;
    QString reason;
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError: // a read that ends is a device that hung up
        reason = tr(AdapterGone);
        break;
    case QSerialPort::WriteError:
        reason = tr(WriteFailed).arg(serial_.errorString());
        break;
    default:
        return;
    }
    if (closing_) {
        if (drainFailure_.isEmpty())
            drainFailure_ = reason; // the close reports it
        return;
    }
    fail(reason);
}

void SerialCommPort::fail(const QString &reason)
{
    failed_ = true;
    deviceFailed(reason);
}
