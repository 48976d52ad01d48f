#include "link/frames.h"

namespace Frames {
namespace {

FrameHeader header(quint8 address, FunctionCode code, quint16 field1, quint16 field2)
{
    return {address, code, quint8(field1 >> 8), quint8(field1 & 0xFF), quint8(field2 >> 8), quint8(field2 & 0xFF)};
}

} // namespace

FrameHeader readDiscreteInputs(quint8 address, quint16 first, quint16 count)
{
    return header(address, ReadDiscreteInputs, first, count);
}

FrameHeader readHoldingRegisters(quint8 address, quint16 first, quint16 count)
{
    return header(address, ReadHoldingRegisters, first, count);
}

FrameHeader readInputRegisters(quint8 address, quint16 first, quint16 count)
{
    return header(address, ReadInputRegisters, first, count);
}

FrameHeader writeSingleCoil(quint8 address, quint16 coil, bool on)
{
    return header(address, WriteSingleCoil, coil, on ? 0xFF00 : 0x0000);
}

FrameHeader writeSingleRegister(quint8 address, quint16 reg, quint16 value)
{
    return header(address, WriteSingleRegister, reg, value);
}

} // namespace Frames
