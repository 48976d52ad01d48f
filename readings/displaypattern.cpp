// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/displaypattern.h"

#include <cmath>
#include <optional>

namespace {

bool isDigitPlace(QChar c)
{
    return c == u'0' || c == u'#';
}

// 10^n; exact in a double up to n = 22.
double powerOfTen(int n)
{
    double p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// value × 10^decimals rounded to an integer, an exact tie away from zero; nothing when
// the product reaches 2^53, where a double no longer holds every integer.
std::optional<qint64> roundedUnits(double value, int decimals)
{
    constexpr int ExactPowers = 22;
    constexpr double Limit = 9007199254740992.0; // 2^53
    if (decimals > ExactPowers)
        return std::nullopt;
    const double scale = powerOfTen(decimals);
    const double magnitude = std::fabs(value);
    const double hi = magnitude * scale;
    if (!(hi < Limit))
        return std::nullopt;
    // hi + lo is the product exactly, so a double just short of a tie (0.00015 × 10^4 =
    // 1.4999…) is not mistaken for one. hi - whole is exact, and so is fraction - 0.5
    // wherever the fraction lies near one half; the sign of the sum is then exact.
    const double lo = std::fma(magnitude, scale, -hi);
    const double whole = std::floor(hi);
    const double fraction = hi - whole;
    const bool up = (fraction - 0.5) + lo >= 0;
    const auto units = qint64(whole) + (up ? 1 : 0);
    return value < 0 ? -units : units;
}

} // namespace

DisplayPattern::DisplayPattern(const QString &pattern)
{
    qsizetype i = 0;
    while (i < pattern.size() && !isDigitPlace(pattern.at(i)))
        ++i;
    m_prefix = pattern.left(i);
    bool zeroPlaceSeen = false;
    for (; i < pattern.size() && isDigitPlace(pattern.at(i)); ++i) {
        zeroPlaceSeen = zeroPlaceSeen || pattern.at(i) == u'0';
        if (zeroPlaceSeen)
            ++m_minimumIntegerDigits;
    }
    if (i + 1 < pattern.size() && pattern.at(i) == u'.' && pattern.at(i + 1) == u'0') {
        for (++i; i < pattern.size() && pattern.at(i) == u'0'; ++i)
            ++m_decimals;
    }
    m_suffix = pattern.mid(i);
}

QString DisplayPattern::format(double value) const
{
    if (!std::isfinite(value))
        return m_prefix + QString::number(value) + m_suffix;
    if (const std::optional<qint64> units = roundedUnits(value, m_decimals))
        return formatFixed(*units, m_decimals);
    // Past 2^53 units the last place is below a double's resolution; the C-locale digits
    // of the double, correctly rounded, are as good as any.
    QString digits = QString::number(std::fabs(value), 'f', m_decimals);
    digits.remove(u'.');
    return layout(value < 0, digits);
}

QString DisplayPattern::formatFixed(qint64 units, int unitDecimals) const
{
    const bool negative = units < 0;
    quint64 magnitude = negative ? 0 - quint64(units) : quint64(units);
    const int extra = m_decimals - unitDecimals;
    if (extra >= 0)
        return layout(negative, QString::number(magnitude) + QString(extra, u'0'));

    // Drop the surplus decimals; the first dropped digit 5 or more rounds away from zero.
    // 10^19 is the largest power of ten in 64 bits, and any qint64 is below half of 10^20.
    const int drop = -extra;
    if (drop > 19) {
        magnitude = 0;
    } else {
        quint64 divisor = 1;
        for (int i = 0; i < drop; ++i)
            divisor *= 10;
        const quint64 rest = magnitude % divisor;
        magnitude = magnitude / divisor + (rest >= divisor - rest ? 1 : 0);
    }
    return layout(negative, QString::number(magnitude));
}

QString DisplayPattern::layout(bool negative, QString digits) const
{
    qsizetype leadingZeros = 0;
    while (leadingZeros < digits.size() && digits.at(leadingZeros) == u'0')
        ++leadingZeros;
    digits.remove(0, leadingZeros);
    const bool zero = digits.isEmpty();
    if (digits.size() < m_decimals)
        digits.prepend(QString(m_decimals - digits.size(), u'0'));

    QString integer = digits.left(digits.size() - m_decimals);
    if (integer.size() < m_minimumIntegerDigits)
        integer.prepend(QString(m_minimumIntegerDigits - integer.size(), u'0'));

    QString text = m_prefix;
    if (negative && !zero)
        text += u'-';
    text += integer;
    if (m_decimals > 0) {
        text += u'.';
        text += digits.right(m_decimals);
    }
    return text + m_suffix;
}
