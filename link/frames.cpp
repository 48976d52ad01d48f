// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/frames.h"

namespace Frames {
namespace {

// Builds the requests sent on the line. The Modbus builders put two 16-bit fields behind address
// and function, high byte first, so 0x1234 goes out as 0x12, 0x34, and pair the six bytes with the
// reply length to wait for. Counts go in as given. Ztor's query is a whole frame that ends in a
// sum instead of a CRC.
FrameHeader header(quint8 address, FunctionCode code, quint16 field1, quint16 field2)
{
    return {address, code, quint8(field1 >> 8), quint8(field1 & 0xFF), quint8(field2 >> 8), quint8(field2 & 0xFF)};
}

// A write is confirmed by its echo; nobody answers a broadcast.
int echoLength(quint8 address)
{
    return address == 0 ? 0 : EchoLength;
}

} // namespace

EightByteRequest readCoils(quint8 address, quint16 first, quint16 count)
{
    // Coils come back packed eight to a byte: 10 of them need 5 + (10 + 7) / 8 = 7 bytes.
    return {header(address, ReadCoils, first, count), discreteReplyLength(count)};
}

EightByteRequest readDiscreteInputs(quint8 address, quint16 first, quint16 count)
{
    return {header(address, ReadDiscreteInputs, first, count), discreteReplyLength(count)};
}

EightByteRequest readHoldingRegisters(quint8 address, quint16 first, quint16 count)
{
    return {header(address, ReadHoldingRegisters, first, count), registerReplyLength(count)};
}

EightByteRequest readInputRegisters(quint8 address, quint16 first, quint16 count)
{
    return {header(address, ReadInputRegisters, first, count), registerReplyLength(count)};
}

EightByteRequest writeSingleCoil(quint8 address, quint16 coil, bool on)
{
    return {header(address, WriteSingleCoil, coil, on ? 0xFF00 : 0x0000), echoLength(address)};
}

EightByteRequest writeSingleRegister(quint8 address, quint16 reg, quint16 value)
{
    return {header(address, WriteSingleRegister, reg, value), echoLength(address)};
}

namespace Ztor {

QByteArray query(quint8 address)
{
    // The sum keeps its low byte only: address 20 gives 20 + 3 + 240 = 263, sent as 7.
    const char bytes[] = {char(address), char(ReadHoldingRegisters), char(Command), 0,
                          char(quint8(address + ReadHoldingRegisters + Command))};
    return QByteArray(bytes, sizeof bytes);
}

bool isQuery(const QByteArray &frame)
{
    // The length is tested first so that at(1) and at(2) exist; the sum is not compared.
    return frame.size() == QueryLength && quint8(frame.at(1)) == ReadHoldingRegisters && quint8(frame.at(2)) == Command;
}

} // namespace Ztor

} // namespace Frames
