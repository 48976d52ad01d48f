// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What one model holds and answers beyond the identification block every module has
// (holding registers 0 … 15) and its address and rate registers (0, 11, 12).
// One table row per model; a simulated module is an instance of a row.
struct HoldingBlock {
    enum class Kind {
        Setting,      // stored in the module, kept through a power cycle; read and written
        Output,       // an output value; read and written, back to 0 at power-up
        Count,        // counter readings; read only
        CounterClear, // a write of 0 to register n clears counter n; write only
        SensorType,   // written only, takes effect at the next power-up
    };

    Kind kind;
    quint16 first;
    quint16 count;
    QList<quint16> accepted = {}; // values a write may carry; empty: any value
    QList<quint16> initial = {};  // factory contents, one per register; empty: zeros

    [[nodiscard]] bool contains(int reg) const { return reg >= first && reg < first + count; }
    [[nodiscard]] bool readable() const;
    [[nodiscard]] bool writable() const { return kind != Kind::Count; }
    [[nodiscard]] bool accepts(quint16 value) const { return accepted.isEmpty() || accepted.contains(value); }
};

// How the input registers of a model move.
enum class InputSignal { None, Analog, RangedAnalog, Thermocouple, Rtd, Frequency };

struct ModelDescription {
    int model;              // 2117 …
    QString idText;         // the ten characters of holding registers 0 … 4, "QLIX-2117R"
    int coils;              // written with function 5
    int discreteInputs;     // read with function 2
    int inputRegisters;     // read with function 4
    InputSignal inputSignal;
    QList<HoldingBlock> holding;

    // The readable block holding register reg lies in, nullptr if none.
    [[nodiscard]] const HoldingBlock *readableBlock(int reg) const;
    [[nodiscard]] const HoldingBlock *blockOfKind(HoldingBlock::Kind kind) const;
};

namespace SimModels {

// The twelve models, in model order.
[[nodiscard]] const QList<ModelDescription> &all();
// nullptr for a model number that is not one of the twelve.
[[nodiscard]] const ModelDescription *find(int model);

} // namespace SimModels
