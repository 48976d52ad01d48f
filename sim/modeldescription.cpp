// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/modeldescription.h"

#include "facts/modulefacts.h"

namespace {

using Kind = HoldingBlock::Kind;
using namespace ModuleFacts;

// Describes each model as one table row: its coils, inputs, input signal and blocks of holding
// registers. The rows take register positions, counts and accepted codes from ModuleFacts through
// the small builders here and add the factory contents. Lookups go through rows or blocks in order
// and return pointers into them, nullptr when nothing fits; pointers from find() stay valid
// because the table is static and constant.
QString idText(int model)
{
    return findModel(model)->idText;
}

// Fills HoldingBlock by position, so a change in the order of its members must be followed here.
// Leaving out both lists gives a block that takes any value and starts at zeros.
HoldingBlock block(Kind kind, const RegisterBlock &registers, QList<quint16> accepted = {}, QList<quint16> initial = {})
{
    return {kind, registers.first, registers.count, std::move(accepted), std::move(initial)};
}

// For models with coils and discrete inputs only: the 0 is the count of input registers, and the
// empty braces mean no holding blocks.
ModelDescription digital(int model, int coils, int inputs)
{
    return {model, idText(model), coils, inputs, 0, InputSignal::None, {}};
}

} // namespace

bool HoldingBlock::readable() const
{
    // The two kinds left out, CounterClear and SensorType, are written only.
    return kind == Kind::Setting || kind == Kind::Output || kind == Kind::Count;
}

const HoldingBlock *ModelDescription::readableBlock(int reg) const
{
    for (const HoldingBlock &block : holding) {
        // Testing the kind as well as the range keeps a write-only block from answering a read,
        // even where its registers overlap a readable block.
        if (block.readable() && block.contains(reg))
            return &block;
    }
    return nullptr;
}

const HoldingBlock *ModelDescription::blockOfKind(HoldingBlock::Kind kind) const
{
    // Returns the first match, so a model should have one block of a kind at most.
    for (const HoldingBlock &block : holding) {
        if (block.kind == kind)
            return &block;
    }
    return nullptr;
}

namespace SimModels {

// Built on the first call and shared from then on. In the factory lists the position is the
// register's offset in its block: for 2418 the third code, 0x20, belongs to the third range
// register. The clear block of 2974 accepts ClearValue alone.
const QList<ModelDescription> &all()
{
    // Factory settings differ from channel to channel so that a panel's read-back shows.
    static const QList<ModelDescription> table{
        digital(2117, 0, Model2117::DiscreteInputs),
        digital(2238, Model2238::Coils, 0),
        digital(2239, Model2239::Coils, 0),
        digital(2246, Model2246::Coils, 0),
        digital(2371, Model2371::Coils, Model2371::DiscreteInputs),
        {2412, idText(2412), 0, 0, Model2412::Inputs.count, InputSignal::Analog, {}},
        {2418, idText(2418), 0, 0, Model2418::Inputs.count, InputSignal::RangedAnalog,
         {block(Kind::Setting, Model2418::Ranges, ranges2418().codes(), {0x21, 0x21, 0x20, 0x22, 0x23, 0x21, 0x20, 0x23})}},
        {2424, idText(2424), 0, 0, Model2424::Temperatures.count, InputSignal::Thermocouple,
         {block(Kind::Setting, Model2424::Types, thermocoupleTypes().codes(),
                {0x31, 0x31, 0x30, 0x11, 0x32, 0x31, 0x10, 0x31})}},
        {2427, idText(2427), 0, 0, Model2427::Inputs.count, InputSignal::Rtd,
         {block(Kind::SensorType, Model2427::SensorType, rtdSensors().codes(), {0x4000})}},
        {2533, idText(2533), 0, 0, 0, InputSignal::None,
         {block(Kind::Setting, Model2533::Ranges, outputRanges().codes(), {0, 1, 4, 3}),
          block(Kind::Output, Model2533::Values)}},
        {2961, idText(2961), 0, 0, Model2961::Inputs.count, InputSignal::Frequency, {}},
        {2974, idText(2974), 0, 0, 0, InputSignal::None,
         {block(Kind::Count, Model2974::Counts), block(Kind::CounterClear, Model2974::Clears, {Model2974::ClearValue})}},
    };
    return table;
}

const ModelDescription *find(int model)
{
    // The result for an unknown number is what ModuleSpec::parse() uses to refuse a model.
    for (const ModelDescription &description : all()) {
        if (description.model == model)
            return &description;
    }
    return nullptr;
}

} // namespace SimModels
