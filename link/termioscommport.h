// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/deviceport.h"

#include <QByteArray>

#include <memory>

#include <termios.h>

class QSocketNotifier;

// The port of the real line on Linux, driving the terminal device through termios: raw,
// 8N1, no flow control, bytes written with write() as the device takes them and read when
// a whole answer has come. The kernel is told how many bytes the receive event waits for
// (VMIN), so that a reply arriving a byte at a time wakes the tool once, not once a byte;
// whoever looks at the input buffer still sees every byte that came.
class TermiosCommPort : public DevicePort
{
    Q_OBJECT

public:
    explicit TermiosCommPort(QObject *parent = nullptr);
    ~TermiosCommPort() override;

    // How many bytes the kernel lets come before it wakes the port, for a receive event that
    // waits for awaited more: all of them, as many as VMIN holds. 0 while nothing is
    // awaited, which leaves the device as it is: what comes then is fetched when someone
    // looks, and the next reply of the same length needs no new setting.
    //
    // An answer shorter than the threshold (an exception, a cut reply) wakes nobody, as it
    // raises no receive event on any port: it is taken when the answer's time is up.
    [[nodiscard]] static int wakeAfter(int awaited);

protected:
    bool openHandle(const QString &device, int baud, QString &why) override;
    void closeHandle(bool discardOutput) override;
    [[nodiscard]] bool handleOpen() const override { return fd_ >= 0; }
    [[nodiscard]] Handle handle() const override { return fd_; }
    [[nodiscard]] qint64 heldByPort() const override { return pending_.size(); }
    bool queue(const QByteArray &bytes, QString &why) override;
    bool handOver(const QDeadlineTimer &deadline) override;
    void handOverNow() override;
    void fetchWaiting() override;
    void awaitingChanged() override;

private:
    [[nodiscard]] bool configure(int baud, QString &why);
    // Reads what the kernel holds; false when the device has hung up.
    [[nodiscard]] bool readWaiting(QByteArray &bytes) const;
    // Writes what the device takes of the pending bytes; false with why when it refused them.
    [[nodiscard]] bool writePending(QString &why);
    void onReadable();
    void onWritable();

    int fd_ = -1;
    termios line_{};   // the device's settings as set, VMIN with them
    int wakeAfter_ = 0; // the VMIN set on the device
    bool justRead_ = false; // the receive event of what the device just held is being handled
    QByteArray pending_; // not yet taken by the device
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
};
