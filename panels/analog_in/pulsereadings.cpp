#include "panels/analog_in/pulsereadings.h"

#include "panels/frame/displaypattern.h"

namespace PulseReadings {

QString kilohertz(quint16 hertz)
{
    // A hertz is a thousandth of a kilohertz.
    static const DisplayPattern pattern(QStringLiteral("######.0000 KHz"));
    return pattern.formatFixed(hertz, 3);
}

QString count(quint16 count)
{
    static const DisplayPattern pattern(QStringLiteral("00000"));
    return pattern.formatFixed(count, 0);
}

} // namespace PulseReadings
