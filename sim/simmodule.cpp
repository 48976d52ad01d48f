// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simmodule.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/frames.h"
#include "sim/inputsignals.h"
#include "sim/rtuframe.h"

#include <algorithm>
#include <array>

namespace {

using Kind = HoldingBlock::Kind;
namespace Every = ModuleFacts::EveryModel;

// Turns a request frame into the reply of one simulated module. answer() filters frames by power,
// CRC and address, serve() picks a handler by function code, and the handler returns an Outcome
// that answer() wraps in address, function and CRC. Reads draw on stored registers, pinned values
// or signals computed from the bus clock. Bus writes of address, rate or sensor type only collect
// in pending_ until setPowered() switches the module back on.
enum Exception : quint8 { IllegalFunction = 1, IllegalAddress = 2, IllegalValue = 3 };

constexpr std::array<quint8, 5> ServedFunctions{Frames::ReadDiscreteInputs, Frames::ReadHoldingRegisters,
                                                Frames::ReadInputRegisters, Frames::WriteSingleCoil,
                                                Frames::WriteSingleRegister};

quint16 field(const QByteArray &request, int index)
{
    // High byte first: 0x01 0x2C gives 300. The casts to quint8 keep a signed char of 0x80 or more
    // from sign-extending over the other byte.
    return quint16(quint8(request.at(index)) << 8 | quint8(request.at(index + 1)));
}

void appendRegister(QByteArray &data, quint16 value)
{
    data.append(char(value >> 8));
    data.append(char(value & 0xFF));
}

// The exception a read of count items from first earns in an area of size items; 0 for none.
quint8 readRefusal(int size, int maxCount, int first, int count)
{
    // The order decides which exception wins: a model without such an area refuses the function
    // itself, whatever the count and address.
    if (size == 0)
        return IllegalFunction;
    if (count < 1 || count > maxCount)
        return IllegalValue;
    // The sum is an int, so first 65535 with count 2 gives 65537 and is refused rather than
    // wrapping to 1. In an area of 8, first 6 passes with count 2 and fails with count 3.
    if (first + count > size)
        return IllegalAddress;
    return 0;
}

bool validAddress(int address)
{
    return address >= Every::FirstAddress && address <= Every::LastAddress;
}

std::optional<int> rateOfRegisterZeroCode(quint8 code)
{
    for (const BaudCode::Rate &rate : BaudCode::rates()) {
        if (rate.registerZeroCode == code)
            return rate.baud;
    }
    return std::nullopt;
}

} // namespace

SimModule::SimModule(const ModelDescription &model, quint8 address, int baud, const SimClock &clock, QObject *parent)
    : QObject(parent)
    , model_(model)
    , clock_(clock)
    , address_(address)
    , baud_(baud)
{
    for (const HoldingBlock &block : model_.holding) {
        for (int i = 0; i < block.count; ++i)
            stored_[block.first + i] = i < block.initial.size() ? block.initial.at(i) : 0;
    }
    // Comes after the factory contents are stored, so output values end at zero whatever their
    // initial list holds. It also sizes coils_ and counters_, which the handlers index.
    startAfresh();
}

std::optional<quint16> SimModule::sensorType() const
{
    const HoldingBlock *block = model_.blockOfKind(Kind::SensorType);
    return block ? std::optional<quint16>(stored_.value(block->first)) : std::nullopt;
}

void SimModule::setPowered(bool on)
{
    // Switching on a module that is already on applies nothing and emits nothing; pending settings
    // need a real off and on.
    if (on == powered_)
        return;
    powered_ = on;
    if (on) {
        address_ = pending_.address.value_or(address_);
        baud_ = pending_.baud.value_or(baud_);
        if (const HoldingBlock *block = model_.blockOfKind(Kind::SensorType); block && pending_.sensorType)
            stored_[block->first] = *pending_.sensorType;
        // Cleared once applied, so a later power-up does not bring these values back over newer
        // ones.
        pending_ = {};
        startAfresh();
    }
    emit changed();
}

void SimModule::repower()
{
    setPowered(false);
    setPowered(true);
}

void SimModule::startAfresh()
{
    coils_ = QList<bool>(model_.coils, false);
    if (const HoldingBlock *outputs = model_.blockOfKind(Kind::Output)) {
        for (int i = 0; i < outputs->count; ++i)
            stored_[outputs->first + i] = 0;
    }
    const HoldingBlock *counts = model_.blockOfKind(Kind::Count);
    // One counter per register of the Count block, none without such a block. Each counts from now
    // and loses any pinned value.
    counters_ = QList<Counter>(counts ? counts->count : 0, Counter{clock_.now(), std::nullopt});
}

std::optional<QByteArray> SimModule::answer(const QByteArray &request)
{
    // Four bytes are the least that hold address, function and CRC, so the two reads below stay
    // inside the frame.
    if (!powered_ || request.size() < 4 || !RtuFrame::crcMatches(request))
        return std::nullopt;
    const quint8 to = quint8(request.at(0));
    if (to != address_ && to != BroadcastAddress)
        return std::nullopt;
    const quint8 function = quint8(request.at(1));
    if (function & 0x80)
        return std::nullopt; // an exception reply on the line, not a request
    // Served before the broadcast check, because a broadcast write must take effect even though no
    // reply follows.
    const std::optional<Outcome> outcome = serve(function, request);
    // A broadcast is carried out and never answered.
    if (!outcome || to == BroadcastAddress)
        return std::nullopt;

    QByteArray reply;
    // A write of a new address has only reached pending_ by now, so its reply still comes from the
    // old address.
    reply.append(char(address_));
    if (outcome->exception) {
        // The top bit marks an exception: function 0x03 is answered as 0x83, followed by the
        // exception code.
        reply.append(char(function | 0x80));
        reply.append(char(outcome->exception));
    } else {
        reply.append(char(function));
        reply.append(outcome->data);
    }
    RtuFrame::appendCrc(reply);
    return reply;
}

std::optional<SimModule::Outcome> SimModule::serve(quint8 function, const QByteArray &request)
{
    // Not function 1 either: the modules do not read their outputs back.
    if (std::ranges::find(ServedFunctions, function) == ServedFunctions.end())
        return Outcome{IllegalFunction, {}};
    // Address, function, two 16-bit fields and the CRC make 8 bytes. An unserved function was
    // refused above at any length, while a served one of another length gets no reply.
    if (request.size() != 8)
        return std::nullopt; // not a request of this function
    const int first = field(request, 2);
    const int second = field(request, 4);
    switch (function) {
    case Frames::ReadDiscreteInputs:
        return readDiscreteInputs(first, second);
    case Frames::ReadHoldingRegisters:
        return readHoldingRegisters(first, second);
    case Frames::ReadInputRegisters:
        return readInputRegisters(first, second);
    case Frames::WriteSingleCoil:
        return writeCoil(first, quint16(second), request);
    // Only WriteSingleRegister is left here. A function added to ServedFunctions without its own
    // case would be carried out as a register write.
    default:
        return writeHoldingRegister(first, quint16(second), request);
    }
}

SimModule::Outcome SimModule::readDiscreteInputs(int first, int count) const
{
    if (const quint8 refusal = readRefusal(model_.discreteInputs, Frames::MaxReadBits, first, count))
        return {refusal, {}};
    // One byte for the length, then the inputs packed eight to a byte: 10 inputs need 2 data
    // bytes. Unused high bits stay zero.
    QByteArray data(1 + (count + 7) / 8, '\0');
    data[0] = char(data.size() - 1);
    for (int i = 0; i < count; ++i) {
        if (discreteInput(first + i))
            data[1 + i / 8] = char(quint8(data.at(1 + i / 8)) | (1 << (i % 8)));
    }
    return {0, data};
}

SimModule::Outcome SimModule::readInputRegisters(int first, int count) const
{
    if (const quint8 refusal = readRefusal(model_.inputRegisters, Frames::MaxReadRegisters, first, count))
        return {refusal, {}};
    QByteArray data(1, char(2 * count));
    for (int i = 0; i < count; ++i)
        appendRegister(data, inputRegister(first + i));
    return {0, data};
}

SimModule::Outcome SimModule::readHoldingRegisters(int first, int count) const
{
    if (count < 1 || count > Frames::MaxReadRegisters)
        return {IllegalValue, {}};
    QByteArray data(1, char(2 * count));
    // A read that starts in a data block reads data; one that starts elsewhere among the
    // first sixteen registers reads the identification block, even where the two overlap.
    if (model_.readableBlock(first)) {
        // The block is looked up for each register, so a read may run on into an adjoining
        // readable block. One register outside them refuses the whole read and drops the data
        // gathered so far.
        for (int reg = first; reg < first + count; ++reg) {
            const HoldingBlock *block = model_.readableBlock(reg);
            if (!block)
                return {IllegalAddress, {}};
            appendRegister(data, block->kind == Kind::Count ? this->count(reg - block->first) : stored_.value(reg));
        }
        return {0, data};
    }
    // Of the sixteen registers, first 14 with count 2 passes and count 3 is refused. The
    // dereference below relies on this bound, as identificationRegister() returns nothing outside
    // the block.
    if (first + count > Every::Identification.count)
        return {IllegalAddress, {}};
    for (int reg = first; reg < first + count; ++reg)
        appendRegister(data, *identificationRegister(reg));
    return {0, data};
}

SimModule::Outcome SimModule::writeCoil(int coil, quint16 value, const QByteArray &request)
{
    if (model_.coils == 0)
        return {IllegalFunction, {}};
    if (coil >= model_.coils)
        return {IllegalAddress, {}};
    if (value != 0xFF00 && value != 0x0000)
        return {IllegalValue, {}};
    coils_[coil] = value == 0xFF00;
    // A write is confirmed by repeating its register and value fields, bytes 2 to 5 of the
    // request.
    return {0, request.mid(2, 4)};
}

SimModule::Outcome SimModule::writeHoldingRegister(int reg, quint16 value, const QByteArray &request)
{
    // Remembers that the register exists though the value was refused, which makes the final
    // exception IllegalValue instead of IllegalAddress.
    bool known = false;
    for (const HoldingBlock &block : model_.holding) {
        if (!block.writable() || !block.contains(reg))
            continue;
        known = true;
        // The search goes on after a refused value, so another writable block covering the same
        // register can still take it.
        if (!block.accepts(value))
            continue;
        switch (block.kind) {
        case Kind::CounterClear:
            // Replacing the whole counter restarts its time and drops a pinned value. The offset
            // in the clear block must match the channel in the Count block, which sets the size of
            // counters_.
            counters_[reg - block.first] = {clock_.now(), std::nullopt};
            break;
        case Kind::SensorType:
            pending_.sensorType = value;
            emit changed();
            break;
        default:
            stored_[reg] = value;
            break;
        }
        return {0, request.mid(2, 4)};
    }
    if (reg == Every::AddressAndRate || reg == Every::Address || reg == Every::Rate) {
        if (writeConfiguration(reg, value))
            return {0, request.mid(2, 4)};
        known = true;
    }
    return {known ? IllegalValue : IllegalAddress, {}};
}

bool SimModule::writeConfiguration(int reg, quint16 value)
{
    // Starts from what is already pending, so an address and a rate written separately both
    // survive to the next power-up.
    Pending next = pending_;
    if (reg == Every::AddressAndRate) {
        const std::optional<int> baud = rateOfRegisterZeroCode(quint8(value & 0xFF));
        if (!baud || !validAddress(value >> 8))
            return false;
        // Address in the high byte, rate code in the low one: 0x0605 asks for address 6 and code
        // 5. Both are checked first, so a bad half leaves pending_ unchanged.
        next.address = quint8(value >> 8);
        next.baud = *baud;
    } else if (reg == Every::Address) {
        if (!validAddress(value))
            return false;
        next.address = quint8(value);
    } else {
        // Only the low byte counts, and this branch refuses no value.
        next.baud = BaudCode::rateFromRegisterTwelve(quint8(value & 0xFF)).toInt();
    }
    pending_ = next;
    emit changed();
    return true;
}

std::optional<quint16> SimModule::identificationRegister(int reg) const
{
    if (!Every::Identification.contains(reg))
        return std::nullopt;
    // Two characters per register, the first in the high byte: register 2 of "QLIX-2117R" holds
    // "-2", 0x2D32.
    if (Every::ModelText.contains(reg))
        return quint16(model_.idText.at(2 * reg).toLatin1() << 8 | model_.idText.at(2 * reg + 1).toLatin1());
    // Address and rate read back as those in force, not those pending.
    if (reg == Every::Address)
        return address_;
    if (reg == Every::Rate)
        return BaudCode::codeInRateRegister(QString::number(baud_)).value_or(0);
    return 0;
}

bool SimModule::coil(int n) const
{
    return coils_.value(n);
}

bool SimModule::discreteInput(int n) const
{
    // The test is for the key, not the value, because an input pinned to off must differ from one
    // not pinned.
    return pinnedInputs_.contains(n) ? pinnedInputs_.value(n) : InputSignals::digital(n, clock_.now());
}

void SimModule::setDiscreteInput(int n, bool on)
{
    pinnedInputs_[n] = on;
}

quint16 SimModule::inputRegister(int n) const
{
    if (pinnedRegisters_.contains(n))
        return pinnedRegisters_.value(n);
    const SimClock::Time t = clock_.now();
    switch (model_.inputSignal) {
    case InputSignal::Analog:
        return InputSignals::analog(n, t);
    case InputSignal::RangedAnalog:
        // Register n of the Setting block holds the range code of channel n. The block is used
        // unchecked, so a model with this signal must have one.
        return InputSignals::rangedAnalog(n, stored_.value(model_.blockOfKind(Kind::Setting)->first + n), t);
    case InputSignal::Thermocouple:
        return InputSignals::thermocouple(n, t);
    case InputSignal::Rtd:
        return InputSignals::rtd(n, t);
    case InputSignal::Frequency:
        return InputSignals::frequency(n, t);
    case InputSignal::None:
        break;
    }
    return 0;
}

void SimModule::setInputRegister(int n, quint16 value)
{
    pinnedRegisters_[n] = value;
}

std::optional<quint16> SimModule::holdingRegister(int reg) const
{
    // Uses the path of a bus read, so the same registers are refused. The value starts at index 1,
    // behind the length byte.
    const Outcome outcome = readHoldingRegisters(reg, 1);
    if (outcome.exception)
        return std::nullopt;
    return field(outcome.data, 1);
}

bool SimModule::setHoldingRegister(int reg, quint16 value)
{
    // Unlike a bus write, this skips the accepted values, can set counts, and puts a sensor type
    // in force at once instead of leaving it pending.
    for (const HoldingBlock &block : model_.holding) {
        if (!block.contains(reg) || block.kind == Kind::CounterClear)
            continue;
        if (block.kind == Kind::Count)
            counters_[reg - block.first].pinned = value;
        else
            stored_[reg] = value;
        return true;
    }
    return false;
}

void SimModule::releaseInputs()
{
    pinnedInputs_.clear();
    pinnedRegisters_.clear();
}

quint16 SimModule::count(int channel) const
{
    const Counter &counter = counters_.at(channel);
    // Elapsed time starts at the last clear or power-up: cleared at 10 s and read at 12 s, the
    // counter shows 2 s of pulses. A pinned value stands still.
    return counter.pinned ? *counter.pinned : InputSignals::count(channel, clock_.now() - counter.since);
}
