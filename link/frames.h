// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The six bytes in front of the CRC of every eight-byte request.
using FrameHeader = std::array<quint8, 6>;

// The eight-byte request of the functions 01 … 06 (RequestFrame carries one of any length),
// together with the threshold its answer needs: a read's reply, a write's echo, 0 for a
// broadcast, which nobody answers.
struct EightByteRequest {
    FrameHeader header;
    int replyLength = 0;

    bool operator==(const EightByteRequest &) const = default;
};

// The layouts of the requests by function code; multi-byte fields go high byte first.
namespace Frames {

enum FunctionCode : quint8 {
    ReadCoils = 1,
    ReadDiscreteInputs = 2,
    ReadHoldingRegisters = 3,
    ReadInputRegisters = 4,
    WriteSingleCoil = 5,
    WriteSingleRegister = 6,
    WriteMultipleCoils = 0x0F,
    WriteMultipleRegisters = 0x10,
};

// How many items one request may carry: what fits in a frame of 256 bytes.
inline constexpr int MaxReadBits = 2000;
inline constexpr int MaxReadRegisters = 125;
inline constexpr int MaxWriteCoils = 1968;
inline constexpr int MaxWriteRegisters = 123;

// Reply lengths of the reads: address, function, byte count, data, CRC.
[[nodiscard]] constexpr int registerReplyLength(int count) { return 5 + 2 * count; }
[[nodiscard]] constexpr int discreteReplyLength(int count) { return 5 + (count + 7) / 8; }
// What a write's answer is: address, function, two fields (what the request wrote), CRC.
inline constexpr int EchoLength = 8;
// An exception reply: the function code with this bit set, then the exception's code and
// the CRC, 5 bytes in all.
inline constexpr quint8 ExceptionFlag = 0x80;
inline constexpr int ExceptionLength = 5;

[[nodiscard]] EightByteRequest readCoils(quint8 address, quint16 first, quint16 count);
[[nodiscard]] EightByteRequest readDiscreteInputs(quint8 address, quint16 first, quint16 count);
[[nodiscard]] EightByteRequest readHoldingRegisters(quint8 address, quint16 first, quint16 count);
[[nodiscard]] EightByteRequest readInputRegisters(quint8 address, quint16 first, quint16 count);
[[nodiscard]] EightByteRequest writeSingleCoil(quint8 address, quint16 coil, bool on);
[[nodiscard]] EightByteRequest writeSingleRegister(quint8 address, quint16 reg, quint16 value);

// The search's other protocol: address, 3, 240, 0 and the sum of those, without a CRC;
// its answers are read and dropped.
namespace Ztor {
inline constexpr quint8 Command = 240;
inline constexpr int QueryLength = 5;
inline constexpr int ReplyLength = 11;
[[nodiscard]] QByteArray query(quint8 address);
[[nodiscard]] bool isQuery(const QByteArray &frame);
} // namespace Ztor

} // namespace Frames
