// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/deviceport.h"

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

using Handle = DevicePort::Handle;

// Why the port failed, translated where it is reported.
constexpr char NoSuchPort[] = QT_TRANSLATE_NOOP("DevicePort", "没有这个端口");
constexpr char IsConsole[] = QT_TRANSLATE_NOOP("DevicePort", "这是系统控制台，不能用作通讯端口");
constexpr char InUse[] = QT_TRANSLATE_NOOP("DevicePort", "端口被其他程序占用");
constexpr char NoPermission[] = QT_TRANSLATE_NOOP("DevicePort", "没有权限：用户须属于 dialout 组");
constexpr char UnsupportedRate[] = QT_TRANSLATE_NOOP("DevicePort", "不支持的波特率 %1");
constexpr char UnsupportedSettings[] = QT_TRANSLATE_NOOP("DevicePort", "不支持的通讯参数“%1”：总线固定为 n,8,1");
constexpr char DeviceRefusesSettings[] = QT_TRANSLATE_NOOP("DevicePort", "设备不接受通讯参数 %1（%2）");
constexpr char WriteFailed[] = QT_TRANSLATE_NOOP("DevicePort", "写入失败：%1");
constexpr char AdapterGone[] = QT_TRANSLATE_NOOP("DevicePort", "适配器已拔出或停止响应");
constexpr char ClosedUnsent[] = QT_TRANSLATE_NOOP("DevicePort", "适配器未能发出全部待发数据，端口已关闭");

// Bytes the driver still holds for the line after the port handed them over. Its queue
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

} // namespace

DevicePort::DevicePort(QObject *parent)
    : CommPort(parent)
    , driverQueue_(driverOutputQueue)
    , watchdog_(new QTimer(this))
    , driverPoll_(new QTimer(this))
{
    watchdog_->setObjectName(QStringLiteral("writeWatchdog"));
    watchdog_->setSingleShot(true);
    connect(watchdog_, &QTimer::timeout, this, &DevicePort::onWatchdog);
    driverPoll_->setObjectName(QStringLiteral("driverQueuePoll"));
    driverPoll_->setSingleShot(true);
    driverPoll_->setTimerType(Qt::PreciseTimer);
    connect(driverPoll_, &QTimer::timeout, this, &DevicePort::checkOutputLeft);
}

QString DevicePort::noSuchPort()
{
    return tr(NoSuchPort);
}

QString DevicePort::inUse()
{
    return tr(InUse);
}

QString DevicePort::deniedReason(const QString &device)
{
    // The system says "permission" for a device this user may not open, for one another
    // program holds, and for a missing one whose lock another process holds as it tries it.
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    if (::access(path.constData(), F_OK) != 0)
        return tr(NoSuchPort);
    if (::access(path.constData(), R_OK | W_OK) != 0)
        return tr(NoPermission);
#else
    Q_UNUSED(device); // Windows refuses a port another program holds with "access denied"
#endif
    return tr(InUse);
}

QString DevicePort::settingsRefused(const QString &detail) const
{
    return tr(DeviceRefusesSettings).arg(settings(), detail);
}

QString DevicePort::writeFailed(const QString &detail)
{
    return tr(WriteFailed).arg(detail);
}

QString DevicePort::adapterGone()
{
    return tr(AdapterGone);
}

QString DevicePort::deviceName() const
{
    // After a failure the listing may already have moved on without the adapter.
    return PortMap::displayName(handleOpen() || failed_ ? current_ : targetDevice());
}

qint64 DevicePort::bytesToWrite() const
{
    return heldByPort() + heldByDriver();
}

qint64 DevicePort::heldByDriver() const
{
    return handleOpen() ? driverQueue_(handle()) : 0;
}

QString DevicePort::targetDevice() const
{
    return device_.isEmpty() ? PortMap::deviceFor(commPort(), explicitDevices_) : device_;
}

std::optional<QString> DevicePort::refusalBeforeOpening(const QString &device) const
{
    if (device.isEmpty())
        return tr(NoSuchPort);
    if (SystemConsole::isConsole(device, SystemConsole::ofThisMachine()))
        return tr(IsConsole);
    const int baud = baudRate();
    if (baud == 0)
        return tr(UnsupportedRate).arg(settings().section(QLatin1Char(','), 0, 0));
    // The modules' line is always 8 data bits, no parity, 1 stop bit.
    if (settings().compare(BaudCode::settingsText(QString::number(baud)), Qt::CaseInsensitive) != 0)
        return tr(UnsupportedSettings).arg(settings());
    return std::nullopt;
}

bool DevicePort::openDevice(QString &reason)
{
    const QString device = targetDevice();
    current_ = device;
    failed_ = false;
    if (const std::optional<QString> refusal = refusalBeforeOpening(device)) {
        reason = *refusal;
        return false;
    }
    if (!openHandle(device, baudRate(), reason))
        return false;
#ifndef Q_OS_WIN
    if (!PortLock::take(handle())) {
        closeHandle(true);
        reason = tr(InUse);
        return false;
    }
    // Where the driver refuses the mode, the bytes come as they did.
    (void)LowLatency::request(handle());
#endif
    openBaud_ = baudRate();
    accepted_ = 0;
    return true;
}

bool DevicePort::closeDevice()
{
    const bool reported = failed_;
    const bool sent = release();
    if (!sent && !reported) {
        failed_ = true;
        report(drainFailure_.isEmpty() ? tr(ClosedUnsent) : drainFailure_);
    }
    return sent;
}

void DevicePort::releaseIfOpen()
{
    if (handleOpen())
        (void)release();
}

bool DevicePort::release()
{
    watchdog_->stop();
    driverPoll_->stop();
    drainFailure_.clear();
    closing_ = true;
    const bool sent = !failed_ && drain();
    closing_ = false;
    closeHandle(!sent);
    return sent;
}

bool DevicePort::drain()
{
    const QDeadlineTimer deadline(LineTime::drainBound(bytesToWrite(), openBaud_));
    if (!handOver(deadline) || !drainFailure_.isEmpty())
        return false;
    // The driver's queue empties at the line's pace; look again when it should have.
    for (qint64 held = heldByDriver(); held > 0; held = heldByDriver()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::nanoseconds>(LineTime::ofBytes(held, openBaud_), deadline.remainingTimeAsDuration()));
    }
    return waitUntilSent(handle());
}

CommPort::Handed DevicePort::writeDevice(const QByteArray &bytes, QString &reason)
{
    // Never blocks: what the device does not take at once goes out from the event loop, or
    // at the latest when the port closes.
    QString why;
    if (!queue(bytes, why)) {
        failed_ = true;
        reason = tr(WriteFailed).arg(why);
        return Handed::Refused;
    }
    accepted_ += bytes.size();
    // The driver is asked once: a poll writes a frame every few milliseconds.
    const qint64 inPort = heldByPort();
    const qint64 inDriver = heldByDriver();
    // Nothing held is a frame gone, which the caller announces: nothing to watch.
    if (inPort + inDriver == 0)
        return Handed::Left;
    armWatchdog(inPort + inDriver);
    if (inPort == 0)
        watchDriverQueue(inDriver);
    return Handed::Held;
}

void DevicePort::outputProgress()
{
    checkOutputLeft();
}

void DevicePort::checkOutputLeft()
{
    // A close waits for the driver's queue itself; what the port still holds comes back
    // here once it has gone to the driver.
    driverPoll_->stop();
    if (closing_ || heldByPort() > 0 || watchDriverQueue(heldByDriver()))
        return;
    // A queue that stalls is left to the watchdog; until it empties, no outputWritten() lets
    // the next frame come.
    watchdog_->stop();
    emit outputWritten();
}

bool DevicePort::watchDriverQueue(qint64 held)
{
    if (held <= 0)
        return false;
    // Rounded up: at least a millisecond, however fast the line.
    driverPoll_->start(std::chrono::ceil<std::chrono::milliseconds>(LineTime::ofBytes(held, openBaud_)));
    return true;
}

void DevicePort::armWatchdog(qint64 held)
{
    // A write while it is armed leaves its deadline alone: writes coming faster than the
    // bound must not put off the verdict on a line that has stopped.
    if (watchdog_->isActive())
        return;
    mustHaveLeft_ = accepted_;
    watchdog_->start(LineTime::drainBound(held, openBaud_));
}

void DevicePort::onWatchdog()
{
    // What had to leave by now, read before the line has its last say: a frame that what
    // leaves then lets through arms a deadline of its own.
    const qint64 due = mustHaveLeft_;
    // What the line takes now counts, even if its turn in the event loop had not come yet.
    handOverNow();
    if (failed_ || !handleOpen())
        return; // that ran into a failure, which has been reported
    const qint64 held = bytesToWrite();
    if (accepted_ - held < due)
        fail(tr(AdapterGone));
    else if (held > 0)
        armWatchdog(held);
}

void DevicePort::lineFailed(const QString &reason)
{
    if (!failureIsNews())
        return;
    if (closing_) {
        if (drainFailure_.isEmpty())
            drainFailure_ = reason; // the close reports it
        return;
    }
    fail(reason);
}

void DevicePort::fail(const QString &reason)
{
    failed_ = true;
    deviceFailed(reason);
}
