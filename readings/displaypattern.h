// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// A number picture such as "00.0000V", "000.0℃", "+000.0 ℃", "######.0000 KHz" or
// "00000", parsed once. Integer places: '0' always prints (zero-filled on the left, more
// digits where the value needs them), '#' prints nothing for a leading zero. The '0's
// after the point fix the number of decimals. Every other character is copied as it
// stands, so the '+' of "+000.0 ℃" is a literal. A negative value's minus sign goes
// straight before its digits, after the padding and after any literal in front; a value
// that rounds to zero shows no sign. Digits and point are always those of the C locale.
class DisplayPattern
{
public:
    explicit DisplayPattern(const QString &pattern);

    // Rounded to the pattern's decimals; an exact tie rounds away from zero. The tie is
    // decided on the double's exact value: 0.00015 is stored as 0.000149999… and rounds
    // down at four decimals, -4.53125 is exact and shows "-04.5313".
    [[nodiscard]] QString format(double value) const;
    // The value units / 10^unitDecimals (tenths, hertz as thousandths of a kilohertz,
    // counts), formatted from the integer's digits; rounded as format() rounds.
    [[nodiscard]] QString formatFixed(qint64 units, int unitDecimals) const;

private:
    // digits: the magnitude in units of the pattern's last decimal place.
    [[nodiscard]] QString layout(bool negative, QString digits) const;

    QString m_prefix;
    QString m_suffix;
    int m_minimumIntegerDigits = 0;
    int m_decimals = 0;
};
