// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency and counter panels' decoding: every register of the reply, and one past
// its end, as a frequency in hertz and as a count (the registers are read by place, as
// the panels do). Oracles, on texts worked out here from the integer: a frequency is
// the kilohertz with no leading zeros ("" below 1 kHz), a point, the four decimals and
// " KHz" (".5000 KHz", "65.5350 KHz"); a count is five digits ("00042").

#include "fuzz/fuzzcheck.h"
#include "fuzz/replyreading.h"
#include "readings/pulsereadings.h"

#include <cstdio>

namespace {

QString kilohertz(unsigned hertz)
{
    char text[32];
    if (hertz >= 1000)
        std::snprintf(text, sizeof text, "%u.%03u0 KHz", hertz / 1000, hertz % 1000);
    else
        std::snprintf(text, sizeof text, ".%03u0 KHz", hertz);
    return QString::fromLatin1(text);
}

QString count(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%05u", value);
    return QString::fromLatin1(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ReplyReading::forEachRegister(bytes, [](quint16 raw) {
        FUZZ_CHECK(PulseReadings::kilohertz(raw).shown == kilohertz(raw));
        FUZZ_CHECK(PulseReadings::count(raw).shown == count(raw));
    });
    return 0;
}
