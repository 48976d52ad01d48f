// SPDX-License-Identifier: GPL-3.0-or-later
// What the search lists of a module from its reply: the model text of bytes 3 … 12 and
// the rate of byte 28. The text is exactly the one worked out here byte by byte: a blank
// before each of bytes 8 … 11 (the four digits of "QLIX- 2 1 1 7R"), every printable
// ASCII byte as itself and every other byte as \xNN, so no raw control or non-ASCII
// character ever reaches the grid; the rate is the one bits 3 … 5 of byte 28 name.

#include "fuzz/fuzzcheck.h"
#include "fuzz/replyreading.h"
#include "link/reply.h"
#include "search/identification.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr qsizetype FirstByte = 3;
constexpr qsizetype FirstDigit = 8;
constexpr qsizetype LastDigit = 11;
constexpr qsizetype LastByte = 12;
constexpr qsizetype RateByte = 28;

// The rates by bits 3 … 5 of the rate byte.
constexpr std::array<const char *, 8> Rates{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};

std::string expectedText(const QByteArray &reply)
{
    std::string text;
    for (qsizetype i = FirstByte; i <= LastByte && i < reply.size(); ++i) {
        const auto byte = quint8(reply[i]);
        if (i >= FirstDigit && i <= LastDigit)
            text += ' ';
        if (byte >= 0x20 && byte <= 0x7E) {
            text += char(byte);
        } else {
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", unsigned(byte));
            text += escaped.data();
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::string expected = expectedText(reply);
    const FoundModule module = Identification::decode(RegisterReply(reply));
    FUZZ_CHECK(module.reported == QLatin1StringView(expected.data(), qsizetype(expected.size())));

    const quint8 rateByte = ReplyReading::byteAt(reply, RateByte);
    FUZZ_CHECK(module.shownRate() == QLatin1String(Rates[(rateByte >> 3) & 7]));
    return 0;
}
