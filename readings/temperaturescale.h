// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"

#include <QString>
#include <QtGlobal>

// Temperature registers of the thermocouple and RTD modules as their panels show them.
// Both count tenths of a degree Celsius; the texts are formatted from the integer, and the
// number in ℃ is the same integer's.
namespace TemperatureScale {

// A thermocouple channel that reads 65535 has no temperature (an open or broken sensor).
inline constexpr quint16 ThermocoupleFault = 0xFFFF;
// The first RTD reading below zero: 32762 is -0.0 ℃, 32763 is -0.1 ℃.
inline constexpr quint16 RtdNegativeBase = 32762;

// "8888.8℃", what a faulty channel shows and what the boxes show while reading is off.
[[nodiscard]] QString faultMarker();

[[nodiscard]] constexpr bool isThermocoupleFault(quint16 raw) { return raw == ThermocoupleFault; }
// A thermocouple channel register: "000.0℃", or the fault marker and no number.
[[nodiscard]] ChannelReading thermocoupleChannel(quint16 raw);
// The cold-junction register: "000.0℃" with no fault test, so 65535 is 6553.5℃.
[[nodiscard]] ChannelReading coldJunction(quint16 raw);
// An RTD register: "+000.0 ℃" below 32762, "-000.0 ℃" of raw - 32762 from there on.
[[nodiscard]] ChannelReading rtd(quint16 raw);

} // namespace TemperatureScale
