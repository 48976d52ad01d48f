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
// a module answers only a request with its address and a correct CRC; and every answer
// obeys the Modbus reply rules: same address, never 0; the function echoed, or with
// 0x80 added and an exception code 1 … 4 in a five-byte reply; for a read a byte count
// of length − 5 that fits the quantity asked for; for a single write the request
// echoed whole; a correct CRC; at most 256 bytes.

#include "fuzz/definitioncrc.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "sim/modeldescription.h"
#include "sim/rtuframer.h"
#include "sim/simmodule.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr quint8 LengthBits = 0x1F;
constexpr quint8 AppendCrc = 0x20;
constexpr quint8 SilenceFirst = 0x40;
constexpr quint8 Straight = 0x80;
constexpr int Baud = 9600;
constexpr SimClock::Time ByteTime = std::chrono::microseconds(1042); // 10 bits at 9600 baud
constexpr qsizetype LongestFrame = 256;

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
    case 1:
    case 2:
        FUZZ_CHECK(request.size() == 8);
        FUZZ_CHECK(byteCount == reply.size() - 5 && byteCount == (field(request, 4) + 7) / 8);
        break;
    case 3:
    case 4:
        FUZZ_CHECK(request.size() == 8);
        FUZZ_CHECK(byteCount == reply.size() - 5 && byteCount == 2 * field(request, 4));
        break;
    case 5:
    case 6:
        FUZZ_CHECK(reply == request);
        break;
    case 15:
    case 16:
        FUZZ_CHECK(reply.size() == 8 && reply.left(6) == request.left(6));
        break;
    default:
        FUZZ_CHECK(!"a normal reply to a function the modules do not serve");
    }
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
        for (const std::unique_ptr<SimModule> &module : modules_) {
            const std::optional<QByteArray> reply = module->answer(request);
            if (!reply)
                continue;
            FUZZ_CHECK(request.size() >= 4 && at(request, 0) == module->address());
            FUZZ_CHECK(endsInDefinitionCrc(bytesOf(request), size_t(request.size())));
            checkReplyRules(request, *reply);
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
