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

} // namespace ReplyReading
