#include "sim/inputsignals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace InputSignals {
namespace {

double seconds(Time t)
{
    return std::chrono::duration<double>(t).count();
}

// A sine of the given period, channel by channel out of phase; -1 … 1.
double wave(int channel, Time t, double period)
{
    return std::sin(2 * std::numbers::pi * seconds(t) / (period + 3.0 * channel) + 0.7 * channel);
}

quint16 clampRaw(double raw)
{
    return quint16(std::lround(std::clamp(raw, 0.0, 65535.0)));
}

} // namespace

quint16 analog(int channel, Time t)
{
    return clampRaw(32768 + 26000 * wave(channel, t, 20));
}

double volts(int channel, Time t)
{
    return 2.4 + 2.1 * wave(channel, t, 24); // 0.3 … 4.5 V fits every range
}

quint16 rangedAnalog(int channel, quint16 rangeCode, Time t)
{
    const double v = volts(channel, t);
    switch (rangeCode) {
    case 0x20:
        return clampRaw(v / 5 * 65535);
    case 0x22:
        return clampRaw((v / 5 + 1) * 32768);
    case 0x23:
        return clampRaw((v / 10 + 1) * 32768);
    default:
        return clampRaw(v / 10 * 65535);
    }
}

quint16 thermocouple(int reg, Time t)
{
    if (reg == 7)
        return OpenThermocouple;
    if (reg == 8)
        return clampRaw(243 + 4 * wave(reg, t, 60));
    return clampRaw(220 + 12 * reg + 8 * wave(reg, t, 45));
}

quint16 rtd(int channel, Time t)
{
    if (channel == 7)
        return clampRaw(RtdNegativeBase + 185 + 6 * wave(channel, t, 50)); // about -18.5 ℃
    return clampRaw(212 + 9 * channel + 5 * wave(channel, t, 40));
}

quint16 frequency(int channel, Time t)
{
    return clampRaw(1000.0 * (channel + 1) + 60 * wave(channel, t, 15));
}

bool digital(int input, Time t)
{
    const auto period = std::chrono::milliseconds(400 * (input + 1));
    return (t / period) % 2 == 1;
}

quint16 count(int channel, Time elapsed)
{
    // Channel n counts n + 1 pulses a second.
    const qint64 pulses = elapsed.count() * (channel + 1) / 1'000'000;
    return quint16(pulses & 0xFFFF);
}

} // namespace InputSignals
