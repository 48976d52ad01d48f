/*
 * Turns raw 16-bit temperature registers into display text, counting in tenths of a degree.
 * Thermocouple channels are checked for a fault first, while RTD values carry their sign as an
 * offset.
 */
#include "panels/analog_in/temperaturescale.h"

#include "panels/frame/displaypattern.h"

namespace TemperatureScale {
namespace {

// Decimal places held in the integer: 253 means 25.3.
constexpr int Tenths = 1;

QString degrees(quint16 tenths)
{
    static const DisplayPattern pattern(QStringLiteral("000.0℃"));
    return pattern.formatFixed(tenths, Tenths);
}

} // namespace

QString faultMarker()
{
    return QStringLiteral("8888.8℃");
}

QString thermocoupleChannel(quint16 raw)
{
    // The fault test comes first; otherwise a fault code would be shown as a temperature.
    return isThermocoupleFault(raw) ? faultMarker() : degrees(raw);
}

QString coldJunction(quint16 raw)
{
    return degrees(raw);
}

QString rtd(quint16 raw)
{
    // The sign is a literal of each pattern: the value formatted is never negative.
    static const DisplayPattern above(QStringLiteral("+000.0 ℃"));
    static const DisplayPattern below(QStringLiteral("-000.0 ℃"));
    // From the base upwards the distance to it is the size below zero: base + 15 means -1.5.
    if (raw >= RtdNegativeBase)
        return below.formatFixed(raw - RtdNegativeBase, Tenths);
    return above.formatFixed(raw, Tenths);
}

} // namespace TemperatureScale
