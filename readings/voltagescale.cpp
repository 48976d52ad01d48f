// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/voltagescale.h"

#include "readings/displaypattern.h"

#include "facts/modulefacts.h"

#include <algorithm>

namespace {

const DisplayPattern &volts()
{
    static const DisplayPattern pattern(QStringLiteral("00.0000V"));
    return pattern;
}

const DisplayPattern &milliAmps()
{
    static const DisplayPattern pattern(QStringLiteral("00.0000mA"));
    return pattern;
}

// The unipolar voltage ranges read alike on both modules.
double zeroTo5V(double raw)
{
    return raw / 65535 * 5000 / 1000;
}

double zeroTo10V(double raw)
{
    return raw / 65535 * 10000 / 1000;
}

// Both current ranges span 0 to 20 mA: raw 0 reads 0 mA on "4～20mA" too.
double zeroTo20mA(double raw)
{
    return raw / 65535 * 2500 / 125;
}

const QString Volts = QStringLiteral("V");
const QString MilliAmps = QStringLiteral("mA");

} // namespace

VoltageScale::VoltageScale(const CodeTable &names, QList<Range> ranges)
    : names_(names)
    , ranges_(std::move(ranges))
{
}

std::optional<ChannelReading> VoltageScale::reading(const QString &rangeText, quint16 raw) const
{
    const std::optional<quint16> code = names_.codeOf(rangeText);
    const auto range = std::find_if(ranges_.cbegin(), ranges_.cend(), [&](const Range &r) { return r.code == code; });
    if (range == ranges_.cend())
        return std::nullopt;
    const double value = range->reading(raw);
    return ChannelReading{range->pattern->format(value), value, range->unit, raw};
}

// Each formula is evaluated left to right as written: the order decides the last bits of
// the double, and with them the digit shown for a reading next to a rounding tie.
const VoltageScale &VoltageScale::model2412()
{
    // In the order of ModuleFacts::rangeTable2412(), whose codes are places.
    static const VoltageScale scale(ModuleFacts::rangeTable2412(), {
        {0, zeroTo5V, &volts(), Volts},
        {1, zeroTo10V, &volts(), Volts},
        {2, [](double raw) { return (raw / 65535 * 10000 - 5000) / 1000; }, &volts(), Volts},
        {3, [](double raw) { return (raw / 65535 * 20000 - 10000) / 1000; }, &volts(), Volts},
        {4, zeroTo20mA, &milliAmps(), MilliAmps},
        {5, zeroTo20mA, &milliAmps(), MilliAmps},
    });
    return scale;
}

const VoltageScale &VoltageScale::model2418()
{
    // The codes the module stores, 0x20 "0～+5V" … 0x23 "±10V".
    static const VoltageScale scale(ModuleFacts::ranges2418(), {
        {0x20, zeroTo5V, &volts(), Volts},
        {0x21, zeroTo10V, &volts(), Volts},
        {0x22, [](double raw) { return (raw / 32768 * 5000 - 5000) / 1000; }, &volts(), Volts},
        {0x23, [](double raw) { return (raw / 32768 * 10000 - 10000) / 1000; }, &volts(), Volts},
    });
    return scale;
}
