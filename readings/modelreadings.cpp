// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/modelreadings.h"

#include "readings/pulsereadings.h"
#include "readings/temperaturescale.h"
#include "readings/voltagescale.h"

#include "facts/modulefacts.h"

#include <algorithm>

namespace {

using namespace ModuleFacts;

// Builds one table row per polled model, joining channel names, the request to send and the
// function that decodes its reply. The requests and decoders are plain function pointers, so
// whatever differs between models (counts, register blocks, scales) is bound as a template
// argument. A caller finds the row by model code, sends its poll, and passes the reply to its
// decoder together with the setting texts. Names and readings are matched by position alone, so
// both must keep the same order and length.
QList<ReadingChannel> named(const QString &pattern, int count, bool digital = false)
{
    QList<ReadingChannel> channels;
    // Numbering starts at 0: "DI%1" with a count of 3 gives DI0, DI1 and DI2.
    for (int n = 0; n < count; ++n)
        channels.append({pattern.arg(n), digital});
    return channels;
}

// Count is a template argument because a poll pointer takes the address only; each count thus
// becomes a function of its own that fits the table.
template <quint16 Count>
EightByteRequest discreteInputs(quint8 address)
{
    return Frames::readDiscreteInputs(address, 0, Count);
}

template <quint16 Count>
ChannelReadings bits(const RegisterReply &reply, const QStringList &)
{
    ChannelReadings readings;
    readings.reserve(Count);
    for (int k = 0; k < Count; ++k) {
        // One bit fills three fields of the reading: a set bit gives "1", 1.0 and raw 1.
        const bool on = reply.bit(k);
        readings.append({on ? QStringLiteral("1") : QStringLiteral("0"), on ? 1.0 : 0.0, QString(), quint16(on)});
    }
    return readings;
}

template <RegisterBlock Block>
EightByteRequest registers(quint8 address)
{
    // The block's area picks the read function, so a block declared in the wrong area would send a
    // different request.
    return Block.area == Area::Input ? Frames::readInputRegisters(address, Block.first, Block.count)
                                     : Frames::readHoldingRegisters(address, Block.first, Block.count);
}

// Register by register through one scale of the channel's register.
template <int Count, ChannelReading (*Scale)(quint16)>
ChannelReadings scaled(const RegisterReply &reply, const QStringList &)
{
    ChannelReadings readings;
    readings.reserve(Count);
    for (int n = 0; n < Count; ++n)
        readings.append(Scale(reply.reg(n)));
    return readings;
}

// Under the channel's range; a range the scale does not know gives the raw register only,
// and the panel leaves that box as it was.
ChannelReadings ranged(const VoltageScale &scale, const RegisterReply &reply, int count,
                       const std::function<QString(int)> &rangeOf)
{
    ChannelReadings readings;
    readings.reserve(count);
    for (int n = 0; n < count; ++n) {
        const quint16 raw = reply.reg(n);
        // The raw value is kept even without a range, so the list still has one entry per channel
        // and later channels do not shift.
        readings.append(scale.reading(rangeOf(n), raw).value_or(ChannelReading{{}, std::nullopt, {}, raw}));
    }
    return readings;
}

ChannelReadings readings2412(const RegisterReply &reply, const QStringList &settings)
{
    // value() gives an empty text when the list is too short, where at() would fail an assertion;
    // the one range then serves all channels.
    const QString range = settings.value(0);
    return ranged(VoltageScale::model2412(), reply, Model2412::Inputs.count, [&](int) { return range; });
}

ChannelReadings readings2418(const RegisterReply &reply, const QStringList &settings)
{
    // Setting n belongs to channel n, in the order codeTexts() produces from the opening reply.
    return ranged(VoltageScale::model2418(), reply, Model2418::Inputs.count, [&](int n) { return settings.value(n); });
}

ChannelReadings readings2424(const RegisterReply &reply, const QStringList &)
{
    // ColdJunction serves twice: as the number of thermocouple channels and as the index of the
    // register right after them. The cold junction is therefore appended last, as its name is in
    // the table.
    ChannelReadings readings = scaled<Model2424::ColdJunction, TemperatureScale::thermocoupleChannel>(reply, {});
    readings.append(TemperatureScale::coldJunction(reply.reg(Model2424::ColdJunction)));
    return readings;
}

// The setting codes are the registers' low bytes.
template <const CodeTable &(*Table)(), int Count>
QStringList codeTexts(const RegisterReply &reply)
{
    QStringList texts;
    // The cast drops the high byte, so a register of 0x0107 is looked up as 0x07. A code without a
    // name still adds an empty text, which keeps the positions aligned with the channels.
    for (int n = 0; n < Count; ++n)
        texts << Table().textOf(quint8(reply.reg(n))).value_or(QString());
    return texts;
}

} // namespace

const QList<ModelReadings> &ModelReadings::all()
{
    const QString ch = QStringLiteral("Ch%1");
    const QString channel = tr("通道%1");
    // Built once and constant afterwards, so the pointers of() hands out stay valid. Rows that end
    // after the decoder leave openingRead and settingsOf null, and callers must check them before
    // calling.
    static const QList<ModelReadings> table{
        {QStringLiteral("2117"), named(QStringLiteral("DI%1"), Model2117::DiscreteInputs, true),
         discreteInputs<Model2117::DiscreteInputs>, bits<Model2117::DiscreteInputs>},
        {QStringLiteral("2371"), named(QStringLiteral("DI%1"), Model2371::DiscreteInputs, true),
         discreteInputs<Model2371::DiscreteInputs>, bits<Model2371::DiscreteInputs>},
        {QStringLiteral("2412"), named(ch, Model2412::Inputs.count), registers<Model2412::Inputs>, readings2412},
        {QStringLiteral("2418"), named(channel, Model2418::Inputs.count), registers<Model2418::Inputs>, readings2418,
         registers<Model2418::Ranges>, codeTexts<ranges2418, Model2418::Ranges.count>, tr("量程")},
        {QStringLiteral("2424"), named(channel, Model2424::ColdJunction) << ReadingChannel{tr("冷端"), false},
         registers<Model2424::Temperatures>, readings2424, registers<Model2424::Types>,
         codeTexts<thermocoupleTypes, Model2424::Types.count>, tr("热偶类型")},
        {QStringLiteral("2427"), named(ch, Model2427::Inputs.count), registers<Model2427::Inputs>,
         scaled<Model2427::Inputs.count, TemperatureScale::rtd>},
        {QStringLiteral("2961"), named(ch, Model2961::Inputs.count), registers<Model2961::Inputs>,
         scaled<Model2961::Inputs.count, PulseReadings::kilohertz>},
        {QStringLiteral("2974"), named(tr("第%1通道"), Model2974::Counts.count), registers<Model2974::Counts>,
         scaled<Model2974::Counts.count, PulseReadings::count>},
    };
    return table;
}

const ModelReadings *ModelReadings::of(const QString &code)
{
    const QList<ModelReadings> &table = all();
    const auto row = std::find_if(table.begin(), table.end(), [&](const ModelReadings &m) { return m.code == code; });
    return row == table.end() ? nullptr : &*row;
}
