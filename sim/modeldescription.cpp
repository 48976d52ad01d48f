#include "sim/modeldescription.h"

namespace {

using Kind = HoldingBlock::Kind;

// Range codes of the per-channel voltage inputs: 0～+5V, 0～+10V, ±5V, ±10V.
const QList<quint16> VoltageRanges{0x20, 0x21, 0x22, 0x23};
// Thermocouple types J, K, T, E, R, S, B; plain (0x3n) and with compensation (0x1n).
const QList<quint16> ThermocoupleTypes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
                                       0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16};
// Analog output ranges 0～+5V … 0～24mA.
const QList<quint16> OutputRanges{0, 1, 2, 3, 4, 5, 6};
// RTD sensor types Pt100, Cu50, Cu100 in the high byte.
const QList<quint16> RtdTypes{0x4000, 0x4100, 0x4200};

QString idText(int model)
{
    return QStringLiteral("QLIX-%1R").arg(model);
}

ModelDescription digital(int model, int coils, int inputs)
{
    return {model, idText(model), coils, inputs, 0, InputSignal::None, {}};
}

} // namespace

bool HoldingBlock::readable() const
{
    return kind == Kind::Setting || kind == Kind::Output || kind == Kind::Count;
}

const HoldingBlock *ModelDescription::readableBlock(int reg) const
{
    for (const HoldingBlock &block : holding) {
        if (block.readable() && block.contains(reg))
            return &block;
    }
    return nullptr;
}

const HoldingBlock *ModelDescription::blockOfKind(HoldingBlock::Kind kind) const
{
    for (const HoldingBlock &block : holding) {
        if (block.kind == kind)
            return &block;
    }
    return nullptr;
}

namespace SimModels {

const QList<ModelDescription> &all()
{
    // Factory settings differ from channel to channel so that a panel's read-back shows.
    static const QList<ModelDescription> table{
        digital(2117, 0, 16),
        digital(2238, 8, 0),
        digital(2239, 8, 0),
        digital(2246, 16, 0),
        digital(2371, 8, 8),
        {2412, idText(2412), 0, 0, 8, InputSignal::Analog, {}},
        {2418, idText(2418), 0, 0, 8, InputSignal::RangedAnalog,
         {{Kind::Setting, 16, 8, VoltageRanges, {0x21, 0x21, 0x20, 0x22, 0x23, 0x21, 0x20, 0x23}}}},
        {2424, idText(2424), 0, 0, 9, InputSignal::Thermocouple,
         {{Kind::Setting, 16, 8, ThermocoupleTypes, {0x31, 0x31, 0x30, 0x11, 0x32, 0x31, 0x10, 0x31}}}},
        {2427, idText(2427), 0, 0, 8, InputSignal::Rtd, {{Kind::SensorType, 1, 1, RtdTypes, {0x4000}}}},
        {2533, idText(2533), 0, 0, 0, InputSignal::None,
         {{Kind::Setting, 16, 4, OutputRanges, {0, 1, 4, 3}}, {Kind::Output, 20, 4}}},
        {2961, idText(2961), 0, 0, 7, InputSignal::Frequency, {}},
        {2974, idText(2974), 0, 0, 0, InputSignal::None,
         {{Kind::Count, 8, 9}, {Kind::CounterClear, 0, 9, {0}}}},
    };
    return table;
}

const ModelDescription *find(int model)
{
    for (const ModelDescription &description : all()) {
        if (description.model == model)
            return &description;
    }
    return nullptr;
}

} // namespace SimModels
