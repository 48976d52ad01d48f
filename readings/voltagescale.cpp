#include "readings/voltagescale.h"

#include "readings/displaypattern.h"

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

VoltageScale::VoltageScale(QList<Range> ranges)
    : ranges_(std::move(ranges))
{
}

std::optional<ChannelReading> VoltageScale::reading(const QString &rangeText, quint16 raw) const
{
    const auto range = std::find_if(ranges_.cbegin(), ranges_.cend(), [&](const Range &r) { return r.text == rangeText; });
    if (range == ranges_.cend())
        return std::nullopt;
    const double value = range->reading(raw);
    return ChannelReading{range->pattern->format(value), value, range->unit, raw};
}

// Each formula is evaluated left to right as written: the order decides the last bits of
// the double, and with them the digit shown for a reading next to a rounding tie.
const VoltageScale &VoltageScale::model2412()
{
    static const VoltageScale scale({
        {QStringLiteral("0～5V"), zeroTo5V, &volts(), Volts},
        {QStringLiteral("0～10V"), zeroTo10V, &volts(), Volts},
        {QStringLiteral("±5V"), [](double raw) { return (raw / 65535 * 10000 - 5000) / 1000; }, &volts(), Volts},
        {QStringLiteral("±10V"), [](double raw) { return (raw / 65535 * 20000 - 10000) / 1000; }, &volts(), Volts},
        {QStringLiteral("0～20mA"), zeroTo20mA, &milliAmps(), MilliAmps},
        {QStringLiteral("4～20mA"), zeroTo20mA, &milliAmps(), MilliAmps},
    });
    return scale;
}

const VoltageScale &VoltageScale::model2418()
{
    static const VoltageScale scale({
        {QStringLiteral("0～+5V"), zeroTo5V, &volts(), Volts},
        {QStringLiteral("0～+10V"), zeroTo10V, &volts(), Volts},
        {QStringLiteral("±5V"), [](double raw) { return (raw / 32768 * 5000 - 5000) / 1000; }, &volts(), Volts},
        {QStringLiteral("±10V"), [](double raw) { return (raw / 32768 * 10000 - 10000) / 1000; }, &volts(), Volts},
    });
    return scale;
}
