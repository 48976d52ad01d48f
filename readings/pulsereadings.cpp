// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/pulsereadings.h"

#include "readings/displaypattern.h"

namespace PulseReadings {

ChannelReading kilohertz(quint16 hertz)
{
    // A hertz is a thousandth of a kilohertz.
    static const DisplayPattern pattern(QStringLiteral("######.0000 KHz"));
    return {pattern.formatFixed(hertz, 3), hertz / 1000.0, QStringLiteral("kHz"), hertz};
}

ChannelReading count(quint16 count)
{
    static const DisplayPattern pattern(QStringLiteral("00000"));
    return {pattern.formatFixed(count, 0), double(count), QStringLiteral("count"), count};
}

} // namespace PulseReadings
