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

    [[nodiscard]] const SimClock &clock() const { return clock_; }
    void freezeClock();
    void runClock();
    // Moves the clock on and hands out the replies that fall due (ports listen to clockAdvanced).
    void advanceClock(SimClock::Time step);

signals:
    void moduleChanged(SimModule *module);
    void clockAdvanced();

private:
    const LineTiming timing_;
    SimClock clock_;
    QList<SimModule *> modules_;
};
