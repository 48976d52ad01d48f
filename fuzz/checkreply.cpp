// SPDX-License-Identifier: GPL-3.0-or-later
// RtuExchange::takeReply on whatever the line delivers. It hands on exactly the inputs of
// 3 … 256 bytes whose last two bytes are the CRC of the others, low byte first; it takes
// the whole input buffer either way; and the reply it hands on reads every byte,
// register and bit as the bytes say, 0 past the end.

#include "fuzz/definitioncrc.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzport.h"
#include "fuzz/replyreading.h"
#include "link/rtuexchange.h"

using ReplyReading::byteAt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzPort port;
    RtuExchange link(port);
    port.deliver(bytes);

    const std::optional<RegisterReply> reply = link.takeReply(CommPort::ReceiveEvent);
    FUZZ_CHECK(port.inBufferCount() == 0);
    const bool valid = size >= 3 && size <= 256 && endsInDefinitionCrc(data, size);
    FUZZ_CHECK(reply.has_value() == valid);
    if (!reply)
        return 0;

    FUZZ_CHECK(reply->bytes() == bytes);
    const auto n = qsizetype(size);
    for (qsizetype i = -2; i < n + 4; ++i)
        FUZZ_CHECK(reply->byte(int(i)) == byteAt(bytes, i));
    FUZZ_CHECK(reply->address() == data[0]);
    FUZZ_CHECK(reply->function() == data[1]);
    FUZZ_CHECK(reply->byteCount() == data[2]);
    for (qsizetype i = -2; i < n / 2 + 2; ++i)
        FUZZ_CHECK(reply->reg(int(i)) == ReplyReading::registerAt(bytes, i));
    ReplyReading::checkBits(*reply, bytes);
    return 0;
}
