// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/commport.h"

#include "link/baudcodes.h"
#include "link/logging.h"
#include "link/traffictap.h"

#include <QMetaObject>

#include <algorithm>
#include <vector>

namespace {

// Every port that exists, for heldOpen(); all of them live on the one user-interface thread.
std::vector<const CommPort *> &livePorts()
{
    static std::vector<const CommPort *> ports;
    return ports;
}

using TapReport = void (TrafficTap::*)(int, const QString &, const QByteArray &, LineKind, const QByteArray &);

// Nothing moved is no frame: the device is named only for one, and only while someone listens.
void tell(TapReport report, const CommPort &port, const QByteArray &bytes, CommPort::Wire direction)
{
    if (TrafficTap::listening() && port.tapped() && !bytes.isEmpty())
        (TrafficTap::instance().*report)(port.commPort(), port.deviceName(), bytes, port.lineKind(),
                                         port.wireHeader(direction));
}

} // namespace

CommPort::CommPort(QObject *parent)
    : QObject(parent)
{
    livePorts().push_back(this);
}

CommPort::~CommPort()
{
    // Taken off the list here so that heldOpen() never follows a pointer to a destroyed port.
    std::erase(livePorts(), this);
}

const CommPort *CommPort::heldOpen(int number, const CommPort &asking)
{
    const std::vector<const CommPort *> &ports = livePorts();
    // A port without a holder's name is passed over even when it is open on that number.
    const auto held = std::ranges::find_if(ports, [&](const CommPort *port) {
        return port != &asking && port->portOpen() && port->commPort() == number && !port->holder().isEmpty();
    });
    return held == ports.end() ? nullptr : *held;
}

void CommPort::setCommPort(int number)
{
    number_ = number;
}

void CommPort::setSettings(const QString &settings)
{
    settings_ = settings;
    // Kept in step with the text; a rate outside the table leaves 0 here.
    baudRate_ = BaudCode::baudOfSettings(settings_);
}

bool CommPort::changeRate(int baud, QString *refusal)
{
    if (refusal)
        refusal->clear();
    // Asking a fixed line for the rate it already has is no refusal: it goes on and reopens like
    // any other line.
    if (rateFixed() && baud != baudRate_) {
        // "COM2 (tcp://10.0.0.7:4001)：该线路的波特率由服务器设定（9600），本工具不能改为 19200"
        if (refusal)
            *refusal = tr("COM%1 (%2)：%3").arg(QString::number(number_), deviceName(),
                                               tr("该线路的波特率由服务器设定（%1），本工具不能改为 %2")
                                                   .arg(QString::number(baudRate_), QString::number(baud)));
        return false;
    }
    // Remembered first, because closeIfOpen() clears the flag. The new settings go in between
    // close and open, as a device reads them only when it opens.
    const bool wasOpen = open_;
    (void)closeIfOpen();
    setSettings(BaudCode::settingsText(QString::number(baud)));
    // A port that was closed stays closed and counts as success; the settings wait for its next
    // open.
    return !wasOpen || openIfClosed();
}

void CommPort::setUpLine(int baud)
{
    setSettings(BaudCode::settingsText(QString::number(baud)));
    setInputMode(1);
    setInBufferSize(DefaultBufferSize);
    setOutBufferSize(DefaultBufferSize);
}

void CommPort::setInBufferSize(int size)
{
    // Never below one byte. Shrinking keeps the oldest bytes and drops the newest.
    inBufferSize_ = qMax(1, size);
    if (inBuffer_.size() > inBufferSize_)
        inBuffer_.truncate(inBufferSize_);
}

void CommPort::setPortOpen(bool open)
{
    if (open == open_)
        return;
    if (!open) {
        (void)closeIfOpen();
        return;
    }
    QString reason;
    // deviceFailed() leaves unread bytes in the buffer, so those of an earlier session are dropped
    // here.
    inBuffer_.clear();
    // An empty reason means the failure has been reported already; reporting again would raise
    // portFailed() twice.
    if (!openDevice(reason)) {
        if (!reason.isEmpty())
            report(reason);
        return;
    }
    // Set only once the device is open: until then take() discards whatever it is handed.
    open_ = true;
    qCDebug(lcLink, "COM%d (%s) open at %s", number_, qUtf8Printable(deviceName()), qUtf8Printable(settings_));
}

bool CommPort::openIfClosed()
{
    if (!open_)
        setPortOpen(true);
    return open_;
}

bool CommPort::closeIfOpen()
{
    if (!open_)
        return true;
    // Closed before the device is, so that a failure the close reports finds it closed.
    open_ = false;
    qCDebug(lcLink, "COM%d (%s) closing", number_, qUtf8Printable(deviceName()));
    inBuffer_.clear();
    return closeDevice();
}

bool CommPort::output(const QByteArray &bytes)
{
    const Handed handed = handOn(bytes);
    // Queued, so outputWritten() comes after output() has returned. For Held bytes the device
    // raises it itself.
    if (handed == Handed::Left)
        QMetaObject::invokeMethod(this, &CommPort::outputWritten, Qt::QueuedConnection);
    return handed != Handed::Refused;
}

CommPort::Handed CommPort::handOn(const QByteArray &bytes)
{
    if (!open_) {
        report(tr("端口未打开"));
        return Handed::Refused;
    }
    QString reason;
    const Handed handed = writeDevice(bytes, reason);
    if (handed == Handed::Refused) {
        // With a reason, the port is closed and the failure reported here; without one, the device
        // has done both.
        if (!reason.isEmpty())
            deviceFailed(reason);
        return handed;
    }
    // Told once the device has accepted the bytes, whether they have left or are still held.
    tell(&TrafficTap::sent, *this, bytes, Wire::Sent);
    return handed;
}

int CommPort::inBufferCount()
{
    fetchWaiting();
    return int(inBuffer_.size());
}

const QByteArray &CommPort::waitingInput()
{
    fetchWaiting();
    return inBuffer_;
}

bool CommPort::thresholdReached()
{
    fetchWaiting();
    return reached();
}

void CommPort::setInBufferCount(int count)
{
    if (count != 0)
        return;
    // A late answer still held by the device is thrown away with the rest.
    fetchWaiting();
    // Told before the clear, while the unread bytes are still there to show.
    tell(&TrafficTap::cutShort, *this, inBuffer_, Wire::Received);
    inBuffer_.clear();
    awaitingChanged();
}

void CommPort::setRThreshold(int threshold)
{
    threshold_ = qMax(0, threshold);
    // Setting a threshold arms it afresh even when the value is unchanged. If enough bytes wait
    // already, the event is queued at once, without waiting for more to arrive.
    eventArmed_ = threshold_ > 0;
    raiseEventIfDue(Delivery::Queued);
    awaitingChanged();
}

QByteArray CommPort::input()
{
    fetchWaiting();
    QByteArray bytes;
    // Swapping with an empty array hands over the bytes and empties the buffer in one step.
    bytes.swap(inBuffer_);
    // Taking the input arms the threshold again, so each reply read this way can raise an event
    // without another setRThreshold().
    eventArmed_ = threshold_ > 0;
    tell(&TrafficTap::taken, *this, bytes, Wire::Received);
    awaitingChanged();
    return bytes;
}

int CommPort::bytesAwaited() const
{
    // With a threshold of 8 and 5 bytes waiting this is 3. It is 0 once the event has been raised
    // or queued, until the threshold is armed again.
    return eventArmed_ && !eventQueued_ ? qMax(0, threshold_ - int(inBuffer_.size())) : 0;
}

void CommPort::take(const QByteArray &bytes, Delivery delivery)
{
    if (!open_)
        return;
    // With 510 of 512 bytes filled, a block of 5 adds its first 2 and loses the rest.
    const qsizetype room = inBufferSize_ - inBuffer_.size();
    inBuffer_.append(bytes.left(qMax<qsizetype>(0, room)));
    awaitingChanged();
    raiseEventIfDue(delivery);
}

void CommPort::deviceFailed(const QString &reason)
{
    if (open_) {
        // Cleared before the device closes, so that code reached from closeDevice() finds the port
        // closed and does not close it a second time.
        open_ = false;
        (void)closeDevice();
    }
    report(reason);
}

void CommPort::passOnFailure(const QString &message)
{
    open_ = false;
    inBuffer_.clear();
    qCDebug(lcLink, "COM%d failed: %s", number_, qUtf8Printable(message));
    emit portFailed(message);
}

void CommPort::report(const QString &reason)
{
    qCDebug(lcLink, "COM%d (%s) at %s failed: %s", number_, qUtf8Printable(deviceName()), qUtf8Printable(settings_),
            qUtf8Printable(reason));
    // "COM1 (/dev/ttyUSB0)：没有这个端口"
    emit portFailed(tr("COM%1 (%2)：%3").arg(QString::number(number_), deviceName(), reason));
}

void CommPort::raiseEventIfDue(Delivery delivery)
{
    if (!eventArmed_ || eventQueued_ || !reached())
        return;
    // Disarmed before the event is raised: a handler that calls input() arms it again, and
    // clearing the flag afterwards would undo that.
    eventArmed_ = false;
    if (delivery == Delivery::Now) {
        // Nobody's handler is running: a turn of the event loop would only add a wake-up.
        emit onComm(ReceiveEvent);
        return;
    }
    eventQueued_ = true;
    // Queued so that the handler that armed the threshold has returned first.
    QMetaObject::invokeMethod(this, &CommPort::deliverEvent, Qt::QueuedConnection);
}

void CommPort::deliverEvent()
{
    // Cleared before the handler runs; while it is set, raiseEventIfDue() would ignore a threshold
    // the handler reaches anew.
    eventQueued_ = false;
    // A new request may have emptied the buffer since the event was queued.
    if (reached()) {
        emit onComm(ReceiveEvent);
        return;
    }
    // This event is dropped and the threshold armed again. If 8 bytes queued it and input() took
    // them before delivery, the next 8 raise a new one.
    eventArmed_ = threshold_ > 0;
    awaitingChanged();
}
