// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"
#include "link/portfactory.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

// A port that records what a window does with it and delivers bytes when a test says so.
class FakeCommPort : public CommPort
{
    Q_OBJECT

public:
    struct Write {
        QByteArray bytes;
        QString settings;
        int portNumber;
        std::chrono::steady_clock::time_point at; // when the port was handed the bytes
    };

    explicit FakeCommPort(QObject *parent = nullptr);

    [[nodiscard]] QString deviceName() const override { return QStringLiteral("fake%1").arg(commPort()); }
    // What the port stands in for: a serial port, or a network line of that kind.
    LineKind line = LineKind::Serial;
    [[nodiscard]] LineKind lineKind() const override { return line; }

    // What the port says its network adds to every answer's time.
    std::chrono::milliseconds allowance{0};
    [[nodiscard]] std::chrono::milliseconds networkAllowance() const override { return allowance; }

    // Bytes from the line: queued for the receive event like a real port's.
    void deliver(const QByteArray &bytes) { received(bytes); }
    // Bytes that arrive while the next write is going out (an echo, a late reply), so that
    // a test sees whether the input buffer is emptied after the write or before it.
    QByteArray deliverDuringWrite;
    void unplug(const QString &reason) { deviceFailed(reason); }

    // A stalled adapter: written bytes stay queued until finishWriting(); a close in the
    // meantime gives up on them and reports it.
    bool stallWrites = false;
    // A stalled line behind the driver: the port hands written bytes on at once (it says
    // so by outputWritten()), but the driver's queue, which bytesToWrite() counts as
    // TIOCOUTQ reports it, keeps them until finishWriting().
    bool holdInDriver = false;
    [[nodiscard]] qint64 bytesToWrite() const override { return queued_; }
    void finishWriting();

    // A module that echoes every single write (05, 06) addressed to it once the write's bytes
    // have left the port, delivered from the event loop as a module's answer would be.
    bool echoWrites = false;

    QList<Write> writes;
    QList<bool> openCalls; // true for each open, false for each close, as the device saw them
    QString refuseOpen;    // non-empty: opening fails with this reason

signals:
    // Every write, as it is recorded.
    void wrote(const QByteArray &bytes);

protected:
    bool openDevice(QString &reason) override;
    bool closeDevice() override;
    Handed writeDevice(const QByteArray &bytes, QString &reason) override;

private:
    void echoWhatLeft();

    qint64 queued_ = 0;
    QList<QByteArray> echoesDue_; // of writes still queued
};

// Hands out fakes and keeps every one it made, so a test reaches the port of any window.
class FakePortFactory : public PortFactory
{
public:
    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    [[nodiscard]] QStringList portDescriptions() const override;

    [[nodiscard]] FakeCommPort *last() const { return made_.isEmpty() ? nullptr : made_.last(); }
    [[nodiscard]] const QList<FakeCommPort *> &made() const { return made_; }

    QString refuseOpen; // given to every port made after it is set
    bool echoWrites = false; // given to every port made after it is set
    LineKind line = LineKind::Serial; // given to every port made after it is set
    mutable int listings = 0; // calls of portDescriptions(): each is one listing of the system's ports

private:
    mutable QList<FakeCommPort *> made_;
};
