// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/inputsignals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace InputSignals {
namespace {

// centre ± amplitude, once round in period seconds.
struct Swing {
    double centre;
    double amplitude;
    double period;
};

double seconds(Time t)
{
    return std::chrono::duration<double>(t).count();
}

// Channel by channel out of phase.
double at(const Swing &swing, int channel, Time t)
{
    // The phase shift of 0.7 rad per channel keeps channels apart even where they share a period,
    // as those on Room do.
    return swing.centre + swing.amplitude * std::sin(2 * std::numbers::pi * seconds(t) / swing.period + 0.7 * channel);
}

quint16 clampRaw(double raw)
{
    // Clamped before the conversion, since a value outside 16 bits would wrap round to the other
    // end of the scale.
    return quint16(std::lround(std::clamp(raw, 0.0, 65535.0)));
}

// The span of each range code of the voltage input.
struct VoltageRange {
    quint16 code;
    double low;
    double high;
};
constexpr std::array<VoltageRange, 4> VoltageRanges{{{0x20, 0, 5}, {0x21, 0, 10}, {0x22, -5, 5}, {0x23, -10, 10}}};

const Swing Room{24, 7, 45};
constexpr std::array<double, 7> FrequencyCentres{400, 1000, 5000, 12345, 30000, 50000, 60};
constexpr std::array<double, 7> FrequencyAmplitudes{450, 200, 1500, 3000, 8000, 16000, 40};
constexpr std::array<int, 9> Pulses{1, 2, 5, 10, 20, 50, 100, 250, 1000};

} // namespace

quint16 analog(int channel, Time t)
{
    // The wave runs from -1732.5 to 67267.5, so the clamp flattens it at both ends.
    return clampRaw(at({32767.5, 34500, 20.0 + 3 * channel}, channel, t));
}

double volts(int channel, Time t)
{
    return at({0, 10.5, 24.0 + 3 * channel}, channel, t);
}

quint16 rangedAnalog(int channel, quint16 rangeCode, Time t)
{
    const auto range = std::ranges::find(VoltageRanges, rangeCode, &VoltageRange::code);
    // An unknown code falls back to entry 1, which is 0x21.
    const VoltageRange &span = range == VoltageRanges.end() ? VoltageRanges[1] : *range;
    const double v = volts(channel, t);
    // Unipolar ranges run 0 … 65535 over the span; bipolar ones put zero at 32768, so the
    // top of the range is one code short of the scale.
    if (span.low == 0)
        return clampRaw(v / span.high * 65535);
    // On 0x23, -5 V gives (-0.5 + 1) × 32768 = 16384, while +10 V gives 65536 and is held at
    // 65535.
    return clampRaw((v / span.high + 1) * 32768);
}

bool thermocoupleOpen(Time t)
{
    return std::chrono::duration_cast<std::chrono::seconds>(t).count() % 45 >= 35; // 10 s in 45
}

quint16 thermocouple(int reg, Time t)
{
    // Tested first, as the open code replaces the temperature; while closed, register 7 swings
    // like the room channels, 17 … 31 ℃.
    if (reg == 7 && thermocoupleOpen(t))
        return OpenThermocouple;
    double celsius = at(Room, reg, t);
    if (reg == 6)
        celsius = at({665, 585, 90}, reg, t); // 80 … 1250 ℃
    else if (reg == 8)
        celsius = at({24.3, 0.4, 60}, reg, t);
    return clampRaw(celsius * 10);
}

double rtdCelsius(int channel, Time t)
{
    if (channel == 6)
        return at({225, 75, 80}, channel, t);
    if (channel == 7)
        return at({-6, 14, 70}, channel, t); // -20 … 8 ℃
    return at(Room, channel, t);
}

quint16 rtd(int channel, Time t)
{
    const long tenths = std::lround(rtdCelsius(channel, t) * 10);
    // The sign is judged after rounding, so -0.04 ℃ is coded as 0. At -5 ℃ tenths is -50 and the
    // code 32762 + 50 = 32812.
    if (tenths < 0)
        return clampRaw(RtdNegativeBase - tenths);
    // Held one below the base, so that a high temperature can't read as a negative one.
    return clampRaw(std::min<long>(tenths, RtdNegativeBase - 1));
}

quint16 frequency(int channel, Time t)
{
    const auto n = size_t(channel) % FrequencyCentres.size();
    // Channel 0 swings down to 400 - 450 = -50, which the clamp turns into a standstill; channel 5
    // reaches 66000 and is held at 65535. From channel 7 on the centres repeat, but the period
    // keeps growing.
    return clampRaw(at({FrequencyCentres.at(n), FrequencyAmplitudes.at(n), 15.0 + 4 * channel}, channel, t));
}

bool digital(int input, Time t)
{
    // The time spent in each state, not a full cycle: input 1 is off for 800 ms, then on for 800
    // ms.
    const auto period = std::chrono::milliseconds(400 * (input + 1));
    return (t / period) % 2 == 1;
}

int pulsesPerSecond(int channel)
{
    return Pulses.at(size_t(channel) % Pulses.size());
}

quint16 count(int channel, Time elapsed)
{
    // Multiplying the microseconds before dividing keeps part seconds: channel 8 has 1500 pulses
    // after 1.5 s. After 66 s it has 66000, which the mask wraps to 464.
    const qint64 pulses = elapsed.count() * pulsesPerSecond(channel) / 1'000'000;
    return quint16(pulses & 0xFFFF);
}

} // namespace InputSignals
