// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"

#include <QtGlobal>

// What the frequency and counter panels show for one register, formatted from the
// integer: hertz as kilohertz ("######.0000 KHz": ".5000 KHz", "1.0000 KHz") and counts as
// five digits ("00000").
namespace PulseReadings {

[[nodiscard]] ChannelReading kilohertz(quint16 hertz);
[[nodiscard]] ChannelReading count(quint16 count);

} // namespace PulseReadings
