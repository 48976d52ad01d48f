// SPDX-License-Identifier: GPL-3.0-or-later
// The Telnet layer of RFC 2217 and the MBAP framing of Modbus TCP on whatever a server might
// send, as the network might cut it. The first byte chooses the framing (even: Telnet, odd:
// MBAP); the rest are records of a length byte and that many bytes, each one chunk as it
// came. Oracles: the chunks read as the whole stream read at once does (the same data,
// commands or frames, and a violation exactly where the whole has one); nothing follows a
// violation; Telnet data escaped again reads back as itself; every MBAP frame has a
// function, at most 253 bytes of PDU, a header whose length field says so, and carries to
// the same wire bytes when made again from its RTU frame.

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "link/mbapframing.h"
#include "link/telnetframing.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

QList<QByteArray> chunks(FuzzInput &input)
{
    QList<QByteArray> parts;
    while (!input.atEnd())
        parts << input.bytes(input.value<quint8>());
    return parts;
}

bool sameCommands(const QList<Telnet::Command> &a, const QList<Telnet::Command> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Telnet::Command &x, const Telnet::Command &y) {
        return x.verb == y.verb && x.option == y.option && x.value == y.value;
    });
}

void telnet(const QList<QByteArray> &parts)
{
    Telnet::Reader chunked;
    Telnet::Chunk read;
    bool broken = false;
    for (const QByteArray &part : parts) {
        const Telnet::Chunk chunk = chunked.read(part);
        FUZZ_CHECK(!broken || (chunk.data.isEmpty() && chunk.commands.isEmpty() && !chunk.violation));
        read.data += chunk.data;
        read.commands += chunk.commands;
        if (chunk.violation) {
            broken = true;
            read.violation = chunk.violation;
        }
    }
    Telnet::Reader whole;
    const Telnet::Chunk all = whole.read(parts.join());
    FUZZ_CHECK(all.data == read.data);
    FUZZ_CHECK(sameCommands(all.commands, read.commands));
    FUZZ_CHECK(all.violation.has_value() == read.violation.has_value());
    for (const Telnet::Command &command : all.commands)
        FUZZ_CHECK(command.verb == Telnet::Sb ? command.value.size() <= Telnet::Reader::LongestValue : command.value.isEmpty());

    Telnet::Reader again;
    const Telnet::Chunk echoed = again.read(Telnet::escaped(all.data));
    FUZZ_CHECK(echoed.data == all.data && echoed.commands.isEmpty() && !echoed.violation && !again.midCommand());
}

void mbap(const QList<QByteArray> &parts)
{
    Mbap::Reader chunked;
    QList<Mbap::Frame> frames;
    bool broken = false;
    for (const QByteArray &part : parts) {
        const Mbap::Reader::Chunk chunk = chunked.read(part);
        FUZZ_CHECK(!broken || (chunk.frames.isEmpty() && !chunk.violation));
        frames += chunk.frames;
        broken = broken || chunk.violation.has_value();
    }
    Mbap::Reader whole;
    const Mbap::Reader::Chunk all = whole.read(parts.join());
    FUZZ_CHECK(all.violation.has_value() == broken);
    FUZZ_CHECK(all.frames.size() == frames.size());
    for (qsizetype n = 0; n < frames.size(); ++n) {
        const Mbap::Frame &frame = frames.at(n);
        FUZZ_CHECK(frame.header == all.frames.at(n).header && frame.pdu == all.frames.at(n).pdu);
        FUZZ_CHECK(!frame.pdu.isEmpty() && frame.pdu.size() <= Mbap::LongestLength - 1);
        FUZZ_CHECK(frame.header.size() == Mbap::HeaderLength);
        FUZZ_CHECK((quint8(frame.header.at(4)) << 8 | quint8(frame.header.at(5))) == frame.pdu.size() + 1);
        FUZZ_CHECK(frame.header.at(2) == 0 && frame.header.at(3) == 0);
        const std::optional<Mbap::Frame> made = Mbap::fromRtu(frame.rtu(), frame.transaction);
        FUZZ_CHECK(made && Mbap::wire(*made) == frame.header + frame.pdu);
    }
    FUZZ_CHECK(!broken || !whole.midFrame());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const bool telnetFraming = input.value<quint8>() % 2 == 0;
    const QList<QByteArray> parts = chunks(input);
    if (telnetFraming)
        telnet(parts);
    else
        mbap(parts);
    return 0;
}
