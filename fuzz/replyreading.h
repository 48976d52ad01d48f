// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzz/fuzzcheck.h"
#include "link/reply.h"

#include <QByteArray>

// A reply's bytes as the decoders read them, worked out without RegisterReply.
namespace ReplyReading {

// Byte i of the reply; 0 where the reply does not reach, as an unset byte of the buffer.
[[nodiscard]] inline quint8 byteAt(const QByteArray &bytes, qsizetype i)
{
    return i >= 0 && i < bytes.size() ? quint8(bytes[i]) : 0;
}

// Register n: bytes 3 + 2n and 4 + 2n, high byte first.
[[nodiscard]] inline quint16 registerAt(const QByteArray &bytes, qsizetype n)
{
    return quint16(byteAt(bytes, 3 + 2 * n) << 8 | byteAt(bytes, 4 + 2 * n));
}

// Every data bit a reply holds, and eight past its end: bit k is bit k % 8 (least
// significant first) of byte 3 + k / 8, and false where the reply does not reach.
inline void checkBits(const RegisterReply &reply, const QByteArray &bytes)
{
    int k = 0;
    for (qsizetype i = 3; i <= bytes.size(); ++i) {
        for (quint8 byte = byteAt(bytes, i), mask = 1; mask != 0; mask = quint8(mask << 1), ++k)
            FUZZ_CHECK(reply.bit(k) == bool(byte & mask));
    }
}

// Hands decode each register a panel reads from the reply, as RegisterReply::reg gives it
// (checked against the bytes): every register the reply holds, and one past its end.
template<typename Decode>
void forEachRegister(const QByteArray &bytes, Decode decode)
{
    const RegisterReply reply(bytes);
    for (qsizetype n = 0; 3 + 2 * n <= bytes.size(); ++n) {
        const quint16 raw = reply.reg(int(n));
        FUZZ_CHECK(raw == registerAt(bytes, n));
        decode(raw);
    }
}

} // namespace ReplyReading
