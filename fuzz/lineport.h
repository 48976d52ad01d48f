// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/pollrun.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "link/portfactory.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A port on a line whose time is a fuzz script's: every frame handed to it is kept with the
// virtual time it was handed and the time its bytes left the port, or none when they were
// thrown away. A working adapter lets the bytes go at the next turn of the event loop, as a
// serial port's write notifier does; a stalled one holds them until released. A close sends
// what is queued when the adapter works or drains, and otherwise gives up on it and reports
// the failure, as the serial port's close does once its bound has passed. It says the bytes
// left (outputWritten) only when they leave while the port stays open, never afterwards.
// Giving up takes the bound's time, as it does on the serial port: the clock moves on by it.
// While its adapter is out (unplugged, or held by another program) it does not open.
class LinePort : public CommPort
{
public:
    using Time = std::chrono::microseconds;

    struct Frame {
        QByteArray bytes;
        int baud;
        Time handed;
        std::optional<Time> left;
    };

    explicit LinePort(Time &now)
        : now_(now)
    {
    }

    [[nodiscard]] QString deviceName() const override { return QStringLiteral("fuzz line"); }
    [[nodiscard]] qint64 bytesToWrite() const override { return queued_; }

    // Told of every frame before it is queued, while the frames before it are as they were.
    std::function<void(const QByteArray &frame)> handing;
    // What a stalled adapter's close does with the bytes it holds.
    bool drainsWhenStalled = true;
    bool adapterOut = false;

    // Bytes from the line, for the receive event as a real port raises it.
    void deliver(const QByteArray &bytes) { received(bytes); }
    void stall() { stalled_ = true; }
    // The adapter sends again, starting with what it held.
    void release()
    {
        stalled_ = false;
        leave();
    }
    // The serial port's watchdog: a stalled adapter that holds bytes is given up on, and the
    // port fails as one that was unplugged.
    void watchdog()
    {
        if (!stalled_ || queued_ == 0)
            return;
        now_ = std::max(now_, frames_.back().handed + LineTime::drainBound(std::exchange(queued_, 0), baudRate()));
        deviceFailed(QStringLiteral("the adapter stopped sending"));
    }

    [[nodiscard]] const std::vector<Frame> &frames() const { return frames_; }

protected:
    bool openDevice(QString &reason) override
    {
        if (adapterOut)
            reason = QStringLiteral("no such adapter");
        return !adapterOut;
    }

    bool closeDevice() override
    {
        if (queued_ == 0)
            return true;
        const qint64 queued = std::exchange(queued_, 0);
        if (!stalled_ || drainsWhenStalled) {
            frames_.back().left = now_;
            return true;
        }
        now_ += LineTime::drainBound(queued, baudRate());
        report(QStringLiteral("the adapter stopped sending"));
        return false;
    }

    Handed writeDevice(const QByteArray &bytes, QString &) override
    {
        if (handing)
            handing(bytes);
        frames_.push_back({bytes, baudRate(), now_, std::nullopt});
        queued_ += bytes.size();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!stalled_)
                    leave();
            },
            Qt::QueuedConnection);
        return Handed::Held;
    }

private:
    void leave()
    {
        if (queued_ == 0)
            return;
        queued_ = 0;
        frames_.back().left = now_;
        emit outputWritten();
    }

    Time &now_;
    qint64 queued_ = 0;
    bool stalled_ = false;
    std::vector<Frame> frames_;
};

// Ports on a line whose time is the fuzz script's, each told to made as it is created.
class LinePorts : public PortFactory
{
public:
    [[nodiscard]] std::unique_ptr<CommPort> create() const override
    {
        auto port = std::make_unique<LinePort>(*clock);
        made(*port);
        return port;
    }
    [[nodiscard]] QStringList portDescriptions() const override { return {}; }

    // The poll drivers of a client keep the silence after an answer on the same time.
    void keepTimeOf(const QObject &client) const
    {
        for (PollRun *run : client.findChildren<PollRun *>())
            run->setClock([now = clock] { return std::chrono::nanoseconds(*now); });
    }

    LinePort::Time *clock = nullptr;
    std::function<void(LinePort &)> made;
};

// What both line targets' scripts do alike with the line's time and its frames.
namespace LineScript {

// The frame sent last, if any.
[[nodiscard]] inline const QByteArray *lastFrame(const LinePort &port)
{
    return port.frames().empty() ? nullptr : &port.frames().back().bytes;
}

// Only queued calls: no widget events, and no deferred deletion under a message box.
inline void turn()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The line timer's interval passes on the script's time, whether the timer runs or the silence
// runs out on the clock; true when the timer runs and is due.
[[nodiscard]] inline bool lineTimerDue(const QTimer &line, LinePort::Time &now)
{
    now += std::chrono::milliseconds(line.interval());
    return line.isActive();
}

} // namespace LineScript
