// SPDX-License-Identifier: GPL-3.0-or-later
// The temperature panels' decoding, register by register as their decodeReply reads a
// reply (the reply-to-register step is RegisterReply::reg, fuzzed in checkreply): every
// register of the reply, and one past its end, as a thermocouple channel, the cold
// junction, an RTD channel and a thermocouple type code. Oracles, on texts worked out
// here from the register's tenths: "DDD.D℃" with at least three integer digits, the
// fault marker "8888.8℃" for a thermocouple channel at 65535 only, an RTD register
// "+DDD.D ℃" below 32762 and "-DDD.D ℃" of raw − 32762 from there on; a type code names
// a type exactly when it is one of J, K, T, E, R, S, B plain or compensated, and the
// name leads back to the code.

#include "facts/modulefacts.h"
#include "fuzz/codelookup.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/replyreading.h"
#include "readings/temperaturescale.h"

#include <cstdio>

namespace {

// "DDD.D", the tenths of a degree with at least three integer digits.
QString tenths(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03u.%u", value / 10, value % 10);
    return QString::fromLatin1(text);
}

const QString Celsius = QStringLiteral("\u2103");

bool isThermocoupleType(unsigned code)
{
    return (code >= 0x30 && code <= 0x36) || (code >= 0x10 && code <= 0x16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ReplyReading::forEachRegister(bytes, [](quint16 raw) {
        const QString degrees = tenths(raw) + Celsius;
        FUZZ_CHECK(TemperatureScale::coldJunction(raw).shown == degrees);
        FUZZ_CHECK(TemperatureScale::thermocoupleChannel(raw).shown == (raw == 0xFFFF ? QStringLiteral("8888.8\u2103") : degrees));
        const QString rtd = raw < 32762 ? u'+' + tenths(raw) : u'-' + tenths(raw - 32762u);
        FUZZ_CHECK(TemperatureScale::rtd(raw).shown == rtd + u' ' + Celsius);

        const unsigned code = raw & 0xFF;
        checkCodeLookup(ModuleFacts::thermocoupleTypes(), quint16(code), isThermocoupleType(code));
    });
    return 0;
}
