// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated modules on whatever a master might send. One module of every model, all
// at address 1 + (first byte % 254), hears the rest of the input as records: a control
// byte, then (control & 0x1F) bytes of request.
//   0x20  the target appends the request's CRC, so that most records get past the check
//   0x40  a silence longer than the frame gap goes before the bytes
//   0x80  the bytes go straight to every module; without it they are heard through the
//         framer, and what it frames goes to every module. A straight record of no
//         bytes and no CRC powers every module off and on, so that pending settings
//         take effect.
// The input ends in a silence. Oracles: the framer hands on exactly what was heard
// between two silences of more than 3.5 characters, and nothing of more than 256 bytes;
// a module answers only a request with its address and a correct CRC, and a broadcast
// never; exception 01 comes exactly for a function the module does not serve: any
// outside 2 … 6, whatever its length, and 2, 4 or 5 where its model has no inputs, input
// registers or coils; a request of a served function is answered when it has eight
// bytes and not otherwise; every answer obeys the Modbus reply rules: same address, never
// 0; the function echoed, or with 0x80 added and an exception code 1 … 4 in a five-byte
// reply; for a read a byte count of length − 5 that fits the quantity asked for; for a
// single write the request echoed whole; a correct CRC; at most 256 bytes. A single write,
// addressed or broadcast, takes effect exactly when the module must take it (an addressed
// one is then echoed): the coil switched, the register stored, the counter cleared, the
// sensor type, address or rate pending for the next power-up, and nothing else changed.

#include "fuzz/definitioncrc.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "facts/modulefacts.h"
#include "sim/modeldescription.h"
#include "sim/rtuframer.h"
#include "sim/simmodule.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Kind = HoldingBlock::Kind;

constexpr quint8 LengthBits = 0x1F;
constexpr quint8 AppendCrc = 0x20;
constexpr quint8 SilenceFirst = 0x40;
constexpr quint8 Straight = 0x80;
constexpr int Baud = 9600;
constexpr SimClock::Time ByteTime = std::chrono::microseconds(1042); // 10 bits at 9600 baud
constexpr qsizetype LongestFrame = 256;
constexpr quint8 Broadcast = 0;
constexpr quint8 WriteCoil = 5;
constexpr quint8 WriteRegister = 6;
constexpr quint8 IllegalFunction = 1;
constexpr int HighestAddress = 254;

// The rates of register 0's low byte, codes 3 … 11, and of bits 3 … 5 of register 12.
constexpr int LowestRegisterZeroCode = 3;
constexpr std::array<int, 9> RegisterZeroRates{1200, 2400, 4800, 9600, 19200, 28800, 38400, 57600, 115200};
constexpr std::array<int, 8> RegisterTwelveRates{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

const std::uint8_t *bytesOf(const QByteArray &frame)
{
    return reinterpret_cast<const std::uint8_t *>(frame.constData());
}

quint8 at(const QByteArray &frame, qsizetype i)
{
    return quint8(frame[i]);
}

quint16 field(const QByteArray &frame, qsizetype i)
{
    return quint16(at(frame, i) << 8 | at(frame, i + 1));
}

void checkReplyRules(const QByteArray &request, const QByteArray &reply)
{
    FUZZ_CHECK(reply.size() >= 5 && reply.size() <= LongestFrame);
    FUZZ_CHECK(endsInDefinitionCrc(bytesOf(reply), size_t(reply.size())));
    FUZZ_CHECK(at(reply, 0) == at(request, 0) && at(reply, 0) != 0);
    const quint8 function = at(request, 1);
    FUZZ_CHECK(function < 0x80);
    if (at(reply, 1) == (function | 0x80)) {
        FUZZ_CHECK(reply.size() == 5 && at(reply, 2) >= 1 && at(reply, 2) <= 4);
        return;
    }
    FUZZ_CHECK(at(reply, 1) == function);
    const int byteCount = at(reply, 2);
    switch (function) {
    case 2:
        FUZZ_CHECK(request.size() == 8);
        FUZZ_CHECK(byteCount == reply.size() - 5 && byteCount == (field(request, 4) + 7) / 8);
        break;
    case 3:
    case 4:
        FUZZ_CHECK(request.size() == 8);
        FUZZ_CHECK(byteCount == reply.size() - 5 && byteCount == 2 * field(request, 4));
        break;
    case WriteCoil:
    case WriteRegister:
        FUZZ_CHECK(reply == request);
        break;
    default:
        FUZZ_CHECK(!"a normal reply to a function the modules do not serve");
    }
}

bool isException(const QByteArray &request, const QByteArray &reply, quint8 code)
{
    return reply.size() == 5 && at(reply, 1) == (at(request, 1) | 0x80) && at(reply, 2) == code;
}

// Whether a module of the model serves the function: reads of what it has, its coils
// written, its holding registers read and written.
bool serves(const ModelDescription &model, quint8 function)
{
    switch (function) {
    case 2:
        return model.discreteInputs > 0;
    case 3:
    case WriteRegister:
        return true;
    case 4:
        return model.inputRegisters > 0;
    case WriteCoil:
        return model.coils > 0;
    default:
        return false;
    }
}

// What a module shows of itself: its coils, what a read of each holding register alone
// returns, and what waits for the next power-up.
struct State {
    QList<bool> coils;
    QList<std::optional<quint16>> holding;
    SimModule::Pending pending;
    std::optional<quint16> sensorType;

    bool operator==(const State &) const = default;
};

// The holding registers a state shows: every register the model maps, and one more.
int registersShown(const ModelDescription &model)
{
    int end = ModuleFacts::EveryModel::Identification.count;
    for (const HoldingBlock &block : model.holding)
        end = std::max(end, block.first + block.count);
    return end + 1;
}

State stateOf(const SimModule &module)
{
    State state;
    const int registers = registersShown(module.model());
    state.coils.reserve(module.model().coils);
    state.holding.reserve(registers);
    for (int n = 0; n < module.model().coils; ++n)
        state.coils.append(module.coil(n));
    for (int reg = 0; reg < registers; ++reg)
        state.holding.append(module.holdingRegister(reg));
    state.pending = module.pending();
    state.sensorType = module.sensorType();
    return state;
}

// The state after a single write that the module must take, from the state before it;
// nothing for a write it must refuse.
std::optional<State> afterWrite(const ModelDescription &model, State state, quint8 function, quint16 target,
                                quint16 value)
{
    if (function == WriteCoil) {
        if (target >= model.coils || (value != 0xFF00 && value != 0))
            return std::nullopt;
        state.coils[target] = value == 0xFF00;
        return state;
    }
    for (const HoldingBlock &block : model.holding) {
        if (block.kind == Kind::Count || !block.contains(target) || !block.accepts(value))
            continue;
        switch (block.kind) {
        case Kind::CounterClear:
            state.holding[model.blockOfKind(Kind::Count)->first + target - block.first] = 0; // counts from now
            break;
        case Kind::SensorType:
            state.pending.sensorType = value;
            break;
        default:
            state.holding[target] = value;
            break;
        }
        return state;
    }
    const int high = value >> 8;
    const int low = value & 0xFF;
    switch (target) {
    case 0:
        if (high < 1 || high > HighestAddress || low < LowestRegisterZeroCode
            || low >= LowestRegisterZeroCode + int(RegisterZeroRates.size()))
            return std::nullopt;
        state.pending.address = quint8(high);
        state.pending.baud = RegisterZeroRates[size_t(low - LowestRegisterZeroCode)];
        return state;
    case ModuleFacts::EveryModel::Address:
        if (value < 1 || value > HighestAddress)
            return std::nullopt;
        state.pending.address = quint8(value);
        return state;
    case ModuleFacts::EveryModel::Rate:
        state.pending.baud = RegisterTwelveRates[size_t(low >> 3 & 7)];
        return state;
    default:
        return std::nullopt;
    }
}

// A request a module takes in when it is for its address or for all: long enough, its
// CRC correct, and no exception reply of another module.
bool isRequest(const QByteArray &frame)
{
    return frame.size() >= 4 && endsInDefinitionCrc(bytesOf(frame), size_t(frame.size())) && at(frame, 1) < 0x80;
}

// The answer of a module that took the request in.
void checkAnswer(const ModelDescription &model, const QByteArray &request, const std::optional<QByteArray> &reply)
{
    const bool broadcast = at(request, 0) == Broadcast;
    const quint8 function = at(request, 1);
    FUZZ_CHECK(!(broadcast && reply));
    if (reply)
        checkReplyRules(request, *reply);
    if (function < 2 || function > 6) {
        FUZZ_CHECK(broadcast || (reply && isException(request, *reply, IllegalFunction)));
        return;
    }
    if (request.size() != 8) {
        FUZZ_CHECK(!reply);
        return;
    }
    FUZZ_CHECK(broadcast || reply);
    if (reply)
        FUZZ_CHECK(isException(request, *reply, IllegalFunction) == !serves(model, function));
}

bool isSingleWrite(const QByteArray &request)
{
    return request.size() == 8 && (at(request, 1) == WriteCoil || at(request, 1) == WriteRegister);
}

// What a single write did to the module that took it in: what it must, or nothing where
// the module must refuse it; an addressed write is echoed exactly when it is carried out.
void checkWrite(const ModelDescription &model, const QByteArray &request, const std::optional<QByteArray> &reply,
                const State &before, const State &after)
{
    const std::optional<State> written = afterWrite(model, before, at(request, 1), field(request, 2), field(request, 4));
    FUZZ_CHECK(after == written.value_or(before));
    if (reply)
        FUZZ_CHECK((*reply == request) == written.has_value());
}

// Twelve modules behind one framer, and what the framer should make of the bytes it
// hears: a silence of more than the gap ends a frame, a frame of more than 256 bytes is
// dropped whole.
class Bus
{
public:
    explicit Bus(quint8 address)
    {
        clock_.freeze();
        for (const ModelDescription &model : SimModels::all())
            modules_.push_back(std::make_unique<SimModule>(model, address, Baud, clock_));
    }

    void send(const QByteArray &request)
    {
        const bool taken = isRequest(request);
        for (const std::unique_ptr<SimModule> &module : modules_) {
            FUZZ_CHECK(module->powered());
            if (!taken || (at(request, 0) != module->address() && at(request, 0) != Broadcast)) {
                FUZZ_CHECK(!module->answer(request));
                continue;
            }
            if (!isSingleWrite(request)) {
                checkAnswer(module->model(), request, module->answer(request));
                continue;
            }
            const State before = stateOf(*module);
            const std::optional<QByteArray> reply = module->answer(request);
            checkAnswer(module->model(), request, reply);
            checkWrite(module->model(), request, reply, before, stateOf(*module));
        }
    }

    void hear(const QByteArray &bytes, bool silenceFirst)
    {
        clock_.advance(silenceFirst ? Gap + ByteTime : ByteTime);
        const std::optional<QByteArray> expected = frameEndedBy(clock_.now());
        const std::optional<QByteArray> frame = framer_.feed(bytes, clock_.now());
        FUZZ_CHECK(frame == expected);
        if (!bytes.isEmpty()) {
            heard_ += bytes;
            lastHeard_ = clock_.now();
        }
        if (frame)
            send(*frame);
    }

    // The frame still being heard, after the silence that ends it.
    void fallSilent()
    {
        clock_.advance(Gap + ByteTime);
        const std::optional<QByteArray> expected = frameEndedBy(clock_.now());
        const std::optional<QByteArray> frame = framer_.expire(clock_.now());
        FUZZ_CHECK(frame == expected);
        if (frame)
            send(*frame);
    }

    void repower()
    {
        for (const std::unique_ptr<SimModule> &module : modules_)
            module->repower();
    }

private:
    static constexpr SimClock::Time Gap = std::chrono::microseconds(3645); // 3.5 characters at 9600 baud

    // The frame that a silence up to now ends: what was heard since the last one.
    std::optional<QByteArray> frameEndedBy(SimClock::Time now)
    {
        if (heard_.isEmpty() || now - lastHeard_ <= Gap)
            return std::nullopt;
        const QByteArray frame = std::exchange(heard_, {});
        if (frame.size() > LongestFrame)
            return std::nullopt;
        return frame;
    }

    SimClock clock_;
    std::vector<std::unique_ptr<SimModule>> modules_;
    RtuFramer framer_{RtuFramer::gapAt(Baud)};
    QByteArray heard_; // since the last silence
    SimClock::Time lastHeard_{0};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    Bus bus(quint8(1 + input.value<quint8>() % 254));
    while (!input.atEnd()) {
        const auto control = input.value<quint8>();
        QByteArray bytes = input.bytes(control & LengthBits);
        if (control & AppendCrc) {
            const std::uint16_t crc = definitionCrc(bytesOf(bytes), size_t(bytes.size()));
            bytes.append(char(crc & 0xFF));
            bytes.append(char(crc >> 8));
        }
        if (!(control & Straight))
            bus.hear(bytes, control & SilenceFirst);
        else if (bytes.isEmpty())
            bus.repower();
        else
            bus.send(bytes);
    }
    bus.fallSilent();
    return 0;
}
