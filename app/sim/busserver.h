// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/deliveryqueue.h"
#include "sim/rtuframer.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

class LineDevice;
class VirtualBus;

// Serves a virtual bus on a line device: frames what a master writes by the silence after
// it, lets the modules at the line's rate answer, and writes the replies back paced as the
// bus says.
//
// A pseudo-terminal carries no line timing: a master's write arrives at once, whatever
// speed it set. So the silence is timed on the bus clock between reads: bytes read within
// the gap of the last ones (3.5 characters at the rate the master set) belong to the same
// frame, and a frame is heard once the gap has passed without a byte. A master that writes
// two requests within the gap, which a real line would run together too, is heard as one
// frame and not answered.
class BusServer : public QObject
{
    Q_OBJECT

public:
    BusServer(VirtualBus &bus, LineDevice &line, QObject *parent = nullptr);

private:
    void readLine();
    void frameEnded();
    void hear(const QByteArray &frame);
    void writeLine(const QByteArray &bytes);

    VirtualBus &bus_;
    LineDevice &line_;
    const QString shownPath_; // in messages
    RtuFramer framer_;
    DeliveryQueue queue_;
    QSocketNotifier notifier_;
    QTimer frameEnd_;
};
