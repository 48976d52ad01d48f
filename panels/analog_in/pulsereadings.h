#pragma once

#include <QString>
#include <QtGlobal>

// What the frequency and counter panels show for one register, formatted from the
// integer: hertz as kilohertz ("######.0000 KHz": ".5000 KHz", "1.0000 KHz") and counts as
// five digits ("00000").
namespace PulseReadings {

[[nodiscard]] QString kilohertz(quint16 hertz);
[[nodiscard]] QString count(quint16 count);

} // namespace PulseReadings
