#pragma once

#include "sim/deliveryqueue.h"
#include "sim/rtuframer.h"

#include <QObject>
#include <QSocketNotifier>

class LineDevice;
class VirtualBus;

// Serves a virtual bus on a line device: frames the requests a master writes, lets the
// modules at the line's rate answer, and writes the replies back paced as the bus says.
class BusServer : public QObject
{
public:
    BusServer(VirtualBus &bus, LineDevice &line, QObject *parent = nullptr);

private:
    void readLine();
    void writeLine(const QByteArray &bytes);

    VirtualBus &bus_;
    LineDevice &line_;
    RtuFramer framer_;
    DeliveryQueue queue_;
    QSocketNotifier notifier_;
};
