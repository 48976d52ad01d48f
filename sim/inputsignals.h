// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/simclock.h"

#include <QtGlobal>

// What the simulated sensors feed the modules, as functions of bus time, and how each
// module codes what it measures. Inputs swing slowly, each channel with its own period and
// phase so that a panel shows them moving apart, and they cross the values worth seeing: both
// ends of a scale, zero, a thermocouple coming loose, a frequency below a kilohertz, a count
// wrapping past 65535.
namespace InputSignals {

using Time = SimClock::Time;

// Raw 0 … 65535 of an eight-channel analog input whose range the module does not know:
// a slow wave over the whole scale, resting at either end for a moment.
[[nodiscard]] quint16 analog(int channel, Time t);
// The volts on a channel of the voltage input with its range in the module: -10.5 … 10.5 V.
[[nodiscard]] double volts(int channel, Time t);
// Those volts coded for rangeCode (0x20 0～+5V, 0x21 0～+10V, 0x22 ±5V, 0x23 ±10V; any
// other code reads as 0～+10V), held at the ends of the range beyond them.
[[nodiscard]] quint16 rangedAnalog(int channel, quint16 rangeCode, Time t);
// Thermocouple registers 0 … 7 in tenths of a degree: room temperatures, a furnace past
// 1000 ℃ on channel 6, and on channel 7 a thermocouple that comes loose from time to time
// (OpenThermocouple). Register 8 is the cold junction.
[[nodiscard]] quint16 thermocouple(int reg, Time t);
[[nodiscard]] bool thermocoupleOpen(Time t);
// An RTD channel in degrees: room temperatures, an oven on channel 6 and on channel 7 a
// freezer that thaws above zero now and then.
[[nodiscard]] double rtdCelsius(int channel, Time t);
// Coded as the RTD module does: tenths of a degree, below zero RtdNegativeBase + tenths.
[[nodiscard]] quint16 rtd(int channel, Time t);
// Hertz 0 … 65535: a shaft that stops on channel 0, slow pulses on channel 6 and channel 1
// about 1 kHz, up to the top of the register on channel 5.
[[nodiscard]] quint16 frequency(int channel, Time t);
[[nodiscard]] bool digital(int input, Time t);
// Counts since the counter was cleared (elapsed is the time since then), wrapping at
// 65536; channel 8 counts a thousand pulses a second.
[[nodiscard]] quint16 count(int channel, Time elapsed);
[[nodiscard]] int pulsesPerSecond(int channel);

inline constexpr quint16 OpenThermocouple = 0xFFFF;
inline constexpr quint16 RtdNegativeBase = 32762;

} // namespace InputSignals
