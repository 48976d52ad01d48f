// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/sim/buslistener.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

class LineDevice;
class VirtualBus;

// Serves a virtual bus on a line device (BusListener), at the rate the master set on it.
//
// A pseudo-terminal carries no line timing: a master's write arrives at once, whatever
// speed it set. So the silence is timed on the bus clock between reads: bytes read within
// the gap of the last ones (3.5 characters at the rate the master set) belong to the same
// frame, and a frame is heard once the gap has passed without a byte.
class BusServer : public QObject
{
    Q_OBJECT

public:
    BusServer(VirtualBus &bus, LineDevice &line, QObject *parent = nullptr);

private:
    void readLine();
    void writeLine(const QByteArray &bytes);

    LineDevice &line_;
    const QString shownPath_; // in messages
    BusListener listener_;
    QSocketNotifier notifier_;
};
