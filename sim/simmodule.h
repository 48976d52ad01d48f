// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/deliveryplan.h"
#include "sim/modeldescription.h"
#include "sim/simclock.h"
#include "sim/simfault.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

#include <optional>

// One simulated module: a model's map with its own address, rate, stored settings,
// outputs and counters. It answers the Modbus requests addressed to it as the module
// does, and takes a new address, rate or sensor type only when powered off and on.
class SimModule : public QObject
{
    Q_OBJECT

public:
    // What the module was told to become at its next power-up.
    struct Pending {
        std::optional<quint8> address;
        std::optional<int> baud;
        std::optional<quint16> sensorType; // register 1 of the RTD module, 0x4000 …

        [[nodiscard]] bool isEmpty() const { return !address && !baud && !sensorType; }
        bool operator==(const Pending &) const = default;
    };

    SimModule(const ModelDescription &model, quint8 address, int baud, const SimClock &clock,
              QObject *parent = nullptr);

    [[nodiscard]] const ModelDescription &model() const { return model_; }
    [[nodiscard]] quint8 address() const { return address_; }
    [[nodiscard]] int baud() const { return baud_; }
    [[nodiscard]] bool powered() const { return powered_; }
    [[nodiscard]] const Pending &pending() const { return pending_; }
    // The sensor type in force (RTD module), nothing for the other models.
    [[nodiscard]] std::optional<quint16> sensorType() const;

    // Power-up applies what is pending and starts outputs, output values and counters afresh.
    void setPowered(bool on);
    void repower();

    // The reply to a frame heard at the module's rate: an exception 01 for a function the
    // module does not serve; nothing for a frame that is not for this module, is malformed
    // or fails its CRC, for a broadcast (address 0, whose writes are carried out), or while
    // the module is off. Faults are not applied here; see VirtualBus::transact.
    [[nodiscard]] std::optional<QByteArray> answer(const QByteArray &request);

    void setFault(const SimFault &fault) { fault_ = fault; }
    [[nodiscard]] const SimFault &fault() const { return fault_; }
    // How long after a request's last byte the module starts answering, on a real-time line.
    void setLatency(SimClock::Time latency) { latency_ = latency; }
    [[nodiscard]] SimClock::Time latency() const { return latency_; }

    // The values a read returns now. Setting one pins it: it no longer moves with the bus
    // clock until releaseInputs() (counters: until cleared or powered up).
    [[nodiscard]] bool coil(int n) const;
    [[nodiscard]] bool discreteInput(int n) const;
    void setDiscreteInput(int n, bool on);
    [[nodiscard]] quint16 inputRegister(int n) const;
    void setInputRegister(int n, quint16 value);
    // What a function-3 read of this one register returns, nothing where it is refused.
    [[nodiscard]] std::optional<quint16> holdingRegister(int reg) const;
    // Stored settings, output values and counts (a count is pinned); false where the map has
    // no such register.
    bool setHoldingRegister(int reg, quint16 value);
    void releaseInputs();

    static constexpr quint8 BroadcastAddress = 0;

signals:
    // Address, rate, power or pending settings changed.
    void changed();

private:
    struct Outcome {
        quint8 exception = 0; // Modbus exception code; 0 for a normal reply
        QByteArray data;      // what follows the function code
    };
    struct Counter {
        SimClock::Time since{0};
        std::optional<quint16> pinned;
    };

    // What a request of function asks for; nothing for a malformed one.
    [[nodiscard]] std::optional<Outcome> serve(quint8 function, const QByteArray &request);
    [[nodiscard]] Outcome readDiscreteInputs(int first, int count) const;
    [[nodiscard]] Outcome readHoldingRegisters(int first, int count) const;
    [[nodiscard]] Outcome readInputRegisters(int first, int count) const;
    [[nodiscard]] Outcome writeCoil(int coil, quint16 value, const QByteArray &request);
    [[nodiscard]] Outcome writeHoldingRegister(int reg, quint16 value, const QByteArray &request);
    bool writeConfiguration(int reg, quint16 value);
    [[nodiscard]] std::optional<quint16> identificationRegister(int reg) const;
    [[nodiscard]] quint16 count(int channel) const;
    void startAfresh();

    const ModelDescription &model_;
    const SimClock &clock_;
    quint8 address_;
    int baud_;
    bool powered_ = true;
    Pending pending_;
    SimFault fault_;
    SimClock::Time latency_ = DeliveryPlan::Turnaround;
    QList<bool> coils_;
    QHash<int, quint16> stored_; // Setting, Output and SensorType registers
    QList<Counter> counters_;
    QHash<int, bool> pinnedInputs_;
    QHash<int, quint16> pinnedRegisters_;
};
