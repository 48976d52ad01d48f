// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/deliveryplan.h"
#include "sim/modulespec.h"
#include "sim/simclock.h"
#include "sim/simmodule.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <optional>

// An RS-485 line with simulated modules on it, and its clock. Ports attach to it; each
// request goes to every module and those at the port's rate and address answer.
//
// The line is half-duplex: it carries one talker at a time. A reply is on the line from
// the write of its request until its last byte is in (on the bus clock: with the line
// times of the request and the reply in real-time mode, only a fault's delays in instant
// mode). A request written before then collides with it: no module hears the request, and
// what the master had still to receive of the reply comes garbled.
class VirtualBus : public QObject
{
    Q_OBJECT

public:
    explicit VirtualBus(LineTiming timing = LineTiming::RealTime, QObject *parent = nullptr);
    ~VirtualBus() override;

    [[nodiscard]] LineTiming timing() const { return timing_; }

    // A module of one of the twelve models, powered on; nullptr for an unknown model.
    SimModule *addModule(int model, quint8 address, int baud);
    void addModules(const QList<ModuleSpec> &specs);
    [[nodiscard]] const QList<SimModule *> &modules() const { return modules_; }
    // The first module of a model, nullptr if there is none.
    [[nodiscard]] SimModule *moduleOfModel(int model) const;
    // Every module off and on again, as when the line's supply is switched.
    void repowerAll();

    // The line seen from the master: what comes back for a request sent at baud, with the
    // answering module's fault applied to the bytes (its pacing is left to the receiver).
    // Nothing when no module answers. Two modules answering at once garble each other.
    [[nodiscard]] std::optional<SimReply> transact(const QByteArray &request, int baud);
    // A master writes request, one whole frame, at baud now: the blocks of the reply that
    // will reach it (times from now), none when nobody answers or the request collided.
    [[nodiscard]] QList<Delivery> write(const QByteArray &request, int baud);
    [[nodiscard]] bool lineBusy() const { return clock_.now() < lineFreeAt_; }

    [[nodiscard]] const SimClock &clock() const { return clock_; }
    void freezeClock();
    void runClock();
    // Moves the clock on and hands out the replies that fall due (ports listen to clockAdvanced).
    void advanceClock(SimClock::Time step);

signals:
    void moduleChanged(SimModule *module);
    void clockAdvanced();
    // A request collided with the reply on the line; receivers garble what they still await.
    void collided(const QByteArray &request);

private:
    const LineTiming timing_;
    SimClock clock_;
    QList<SimModule *> modules_;
    SimClock::Time lineFreeAt_{0}; // when the last byte of the reply on the line is in
};
