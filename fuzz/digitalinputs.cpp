// SPDX-License-Identifier: GPL-3.0-or-later
// The digital input panels' decoding: a read of discrete inputs that passed the reply
// check, input k shown from bit k % 8 of byte 3 + k / 8. The panels read the bits straight
// from the checked reply (RegisterReply::bit), so that is what is fuzzed here: the input
// with its CRC appended must pass the check whenever its length allows, and every bit
// must read as the bytes say, off past the end.

#include "fuzz/definitioncrc.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzport.h"
#include "fuzz/replyreading.h"
#include "link/rtuexchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::uint16_t crc = definitionCrc(data, size);
    bytes.append(char(crc & 0xFF));
    bytes.append(char(crc >> 8));
    FuzzPort port;
    RtuExchange link(port);
    port.deliver(bytes);

    const std::optional<RegisterReply> reply = link.takeReply(CommPort::ReceiveEvent);
    FUZZ_CHECK(reply.has_value() == (bytes.size() >= 3 && bytes.size() <= 256));
    if (reply)
        ReplyReading::checkBits(*reply, bytes);
    return 0;
}
