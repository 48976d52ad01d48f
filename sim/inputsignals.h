#pragma once

#include "sim/simclock.h"

#include <QtGlobal>

// What the simulated sensors feed the modules, as functions of bus time: slow waves on
// analog channels, room temperatures, kilohertz frequencies, steady counting, toggling
// contacts. Each channel has its own period so that a panel shows them moving apart.
namespace InputSignals {

using Time = SimClock::Time;

// Raw 0 … 65535 of an eight-channel analog input: a slow wave about mid-scale.
[[nodiscard]] quint16 analog(int channel, Time t);
// A voltage input with its range in the module: the wave in volts, coded for rangeCode
// (0x20 0～+5V, 0x21 0～+10V, 0x22 ±5V, 0x23 ±10V; any other code is read as 0～+10V).
[[nodiscard]] quint16 rangedAnalog(int channel, quint16 rangeCode, Time t);
[[nodiscard]] double volts(int channel, Time t);
// Thermocouple channels 0 … 7 in tenths of a degree, near room temperature; the last
// channel has no sensor and reads 65535. Register 8 is the cold junction.
[[nodiscard]] quint16 thermocouple(int reg, Time t);
// RTD channels in tenths of a degree, signed as the module codes it (32762 + tenths below
// zero); the last channel sits in a freezer.
[[nodiscard]] quint16 rtd(int channel, Time t);
// Hertz, one to seven kilohertz.
[[nodiscard]] quint16 frequency(int channel, Time t);
[[nodiscard]] bool digital(int input, Time t);
// Counts since the counter was cleared (elapsed is the time since then), wrapping at 65536.
[[nodiscard]] quint16 count(int channel, Time elapsed);

inline constexpr quint16 OpenThermocouple = 0xFFFF;
inline constexpr quint16 RtdNegativeBase = 32762;

} // namespace InputSignals
