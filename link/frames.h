#pragma once

#include <QtGlobal>

#include <array>

// The six bytes in front of the CRC of every eight-byte request.
using FrameHeader = std::array<quint8, 6>;

// Request layouts by function code; multi-byte fields go high byte first.
namespace Frames {

enum FunctionCode : quint8 {
    ReadDiscreteInputs = 2,
    ReadHoldingRegisters = 3,
    ReadInputRegisters = 4,
    WriteSingleCoil = 5,
    WriteSingleRegister = 6,
};

[[nodiscard]] FrameHeader readDiscreteInputs(quint8 address, quint16 first, quint16 count);
[[nodiscard]] FrameHeader readHoldingRegisters(quint8 address, quint16 first, quint16 count);
[[nodiscard]] FrameHeader readInputRegisters(quint8 address, quint16 first, quint16 count);
[[nodiscard]] FrameHeader writeSingleCoil(quint8 address, quint16 coil, bool on);
[[nodiscard]] FrameHeader writeSingleRegister(quint8 address, quint16 reg, quint16 value);

// Reply lengths a reader arms the receive threshold with.
[[nodiscard]] constexpr int registerReplyLength(int count) { return 5 + 2 * count; }
[[nodiscard]] constexpr int discreteReplyLength(int count) { return 5 + (count + 7) / 8; }

} // namespace Frames
