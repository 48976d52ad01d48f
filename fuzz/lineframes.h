// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzz/definitioncrc.h"
#include "fuzz/fuzzinput.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// The frames the tool sends and what a module answers to them, read from the frames' own
// bytes (a request with its CRC) by the Modbus rules, apart from the tool's framing.
namespace LineFrames {

[[nodiscard]] inline quint8 at(const QByteArray &frame, qsizetype i)
{
    return quint8(frame[i]);
}

[[nodiscard]] inline quint16 field(const QByteArray &frame, qsizetype i)
{
    return quint16(at(frame, i) << 8 | at(frame, i + 1));
}

[[nodiscard]] inline bool isRead(const QByteArray &frame)
{
    return at(frame, 1) >= 1 && at(frame, 1) <= 4;
}

[[nodiscard]] inline bool isBroadcast(const QByteArray &frame)
{
    return at(frame, 0) == 0;
}

// The bytes of a frame's answer: a read's reply, a write's echo of eight; none to a
// broadcast, which nobody answers.
[[nodiscard]] inline int answerBytes(const QByteArray &frame)
{
    if (isBroadcast(frame))
        return 0;
    const int count = field(frame, 4);
    switch (at(frame, 1)) {
    case 1:
    case 2:
        return 5 + (count + 7) / 8;
    case 3:
    case 4:
        return 5 + 2 * count;
    default:
        return 8;
    }
}

[[nodiscard]] inline QByteArray withCrc(QByteArray bytes)
{
    const std::uint16_t crc =
        definitionCrc(reinterpret_cast<const std::uint8_t *>(bytes.constData()), size_t(bytes.size()));
    bytes.append(char(crc & 0xFF));
    bytes.append(char(crc >> 8));
    return bytes;
}

// A module's answer to a frame, the data of a reply from the input: 05 and 06 echo the
// request, 0F and 10 its first six bytes.
[[nodiscard]] inline QByteArray answerTo(const QByteArray &frame, FuzzInput &input)
{
    if (!isRead(frame))
        return frame.size() == 8 ? frame : withCrc(frame.left(6));
    const int data = answerBytes(frame) - 5;
    QByteArray reply = frame.left(2);
    reply.append(char(data));
    reply.append(input.bytes(size_t(data)).leftJustified(data, '\0'));
    return withCrc(reply);
}

// What a script's damaged answer delivers, by its kind K and its N from the input: K % 4: the
// answer to the frame cut to N bytes, its CRC broken, N % 32 + 1 bytes as they come, or that
// many with a CRC after them. Nothing of the first two when no frame was sent.
[[nodiscard]] inline std::optional<QByteArray> damagedAnswer(const QByteArray *frame, FuzzInput &input)
{
    const quint8 kind = input.value<quint8>();
    const quint8 n = input.value<quint8>();
    switch (kind % 4) {
    case 0:
        if (!frame)
            return std::nullopt;
        return answerTo(*frame, input).left(n);
    case 1: {
        if (!frame)
            return std::nullopt;
        QByteArray answer = answerTo(*frame, input);
        answer.back() = char(answer.back() ^ (n | 1));
        return answer;
    }
    case 2:
        return input.bytes(n % 32 + 1);
    default:
        return withCrc(input.bytes(n % 32 + 1));
    }
}

// A module's refusal of a frame, with the exception code given.
[[nodiscard]] inline QByteArray exceptionTo(const QByteArray &frame, quint8 code)
{
    QByteArray reply = frame.left(2);
    reply[1] = char(at(frame, 1) | 0x80);
    reply.append(char(code));
    return withCrc(reply);
}

// A reply a reader of the frame can trust: from its address, of its function, of its
// answer's length (a read's byte count saying so, an echo repeating the request's fields),
// with the CRC of its bytes.
[[nodiscard]] inline bool validAnswer(const QByteArray &frame, const QByteArray &bytes)
{
    const int length = answerBytes(frame);
    if (length == 0 || bytes.size() != length || bytes.left(2) != frame.left(2))
        return false;
    const bool shaped = isRead(frame) ? at(bytes, 2) == length - 5 : bytes.mid(2, 4) == frame.mid(2, 4);
    return shaped &&
           endsInDefinitionCrc(reinterpret_cast<const std::uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

} // namespace LineFrames
