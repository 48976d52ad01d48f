// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/temperaturescale.h"

#include "readings/displaypattern.h"

namespace TemperatureScale {
namespace {

// Each register becomes the same four parts: shown text, number, unit and untouched raw value.
// Thermocouple and cold-junction values both go through degrees(), the thermocouple only after its
// fault test, while rtd() picks one of two patterns by the range of the raw value.
constexpr int Tenths = 1;
const QString Celsius = QStringLiteral("℃");

ChannelReading degrees(quint16 raw)
{
    static const DisplayPattern pattern(QStringLiteral("000.0℃"));
    return {pattern.formatFixed(raw, Tenths), raw / 10.0, Celsius, raw};
}

} // namespace

QString faultMarker()
{
    return QStringLiteral("8888.8℃");
}

ChannelReading thermocoupleChannel(quint16 raw)
{
    // The test has to come before degrees(), which would turn 65535 into 6553.5.
    if (isThermocoupleFault(raw))
        return {faultMarker(), std::nullopt, Celsius, raw};
    return degrees(raw);
}

ChannelReading coldJunction(quint16 raw)
{
    return degrees(raw);
}

ChannelReading rtd(quint16 raw)
{
    // The sign is a literal of each pattern: the value formatted is never negative.
    static const DisplayPattern above(QStringLiteral("+000.0 ℃"));
    static const DisplayPattern below(QStringLiteral("-000.0 ℃"));
    if (raw >= RtdNegativeBase) {
        // Raw 32772 leaves 10 tenths and the number -1.0. At 32762 the integer 0 is negated, so
        // the number is plain 0.0 though the text has the minus pattern.
        const int tenths = raw - RtdNegativeBase;
        return {below.formatFixed(tenths, Tenths), -tenths / 10.0, Celsius, raw};
    }
    return {above.formatFixed(raw, Tenths), raw / 10.0, Celsius, raw};
}

} // namespace TemperatureScale
