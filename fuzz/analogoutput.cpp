// SPDX-License-Identifier: GPL-3.0-or-later
// The analog output panel's decoding: the range read-back (channel c's code in byte
// 4 + 2c, the low byte of its register) and the output value a channel's box asks for.
// Input layout: a length byte, that many bytes of box text (UTF-8), the reply.
// Oracles: a range code names a range exactly when it is 0 … 6, and the name leads back
// to it; a box text is a value exactly when it is four hexadecimal digits (ASCII, either
// case) followed by nothing but ASCII blanks (space, tab, line and page breaks), and the
// value is those digits, high byte first.

#include "facts/modulefacts.h"
#include "fuzz/codelookup.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/replyreading.h"
#include "panels/analog_out/outputvalue.h"

namespace {

// The value of an ASCII hexadecimal digit; -1 for any other character.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isAsciiBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

std::optional<quint16> valueOf(const QString &text)
{
    if (text.size() < 4)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    for (qsizetype i = 4; i < text.size(); ++i) {
        if (!isAsciiBlank(text[i]))
            return std::nullopt;
    }
    return quint16(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString text = QString::fromUtf8(input.bytes(input.value<quint8>()));
    FUZZ_CHECK(OutputValue::fromText(text) == valueOf(text));

    const QByteArray bytes = input.bytes(size);
    const RegisterReply reply(bytes);
    for (qsizetype c = 0; 4 + 2 * c <= bytes.size(); ++c) {
        const quint8 code = reply.byte(int(4 + 2 * c));
        FUZZ_CHECK(code == ReplyReading::byteAt(bytes, 4 + 2 * c));
        checkCodeLookup(ModuleFacts::outputRanges(), code, code <= 6);
    }
    return 0;
}
