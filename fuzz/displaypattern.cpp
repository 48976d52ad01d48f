// SPDX-License-Identifier: GPL-3.0-or-later
// DisplayPattern over any pattern text and any value. Input layout: a length byte, that
// many bytes of pattern (UTF-8), a qint64 count of units, a signed byte of unit decimals,
// a double. Oracles:
// - a plain "0" or "0.00…" pattern shows formatFixed(units, d) as the exact decimal of
//   units / 10^d, and "0" shows an integer below 2^53 as its digits;
// - any pattern shows formatFixed as its literal prefix, the value rounded to the
//   pattern's decimals (an exact tie away from zero) with its integer places zero-filled,
//   and its literal suffix, worked out here on decimal strings;
// - any pattern shows any finite double as prefix, an optional minus, digits with the
//   pattern's decimals, suffix; no minus on zero; an integral double as its integer does.

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "readings/displaypattern.h"

#include <QRegularExpression>

#include <cmath>
#include <string>

namespace {

// The pattern's parts, read by a regular expression rather than a scan.
struct PatternParts {
    QString prefix;
    int minimumIntegerDigits = 0; // the places from the first '0' on
    int decimals = 0;
    QString suffix;
};

PatternParts partsOf(const QString &pattern)
{
    static const QRegularExpression parts(QStringLiteral("^([^0#]*)([0#]*)((?:\\.0+)?)(.*)\\z"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = parts.match(pattern);
    FUZZ_CHECK(m.hasMatch());
    const QString places = m.captured(2);
    const qsizetype firstZero = places.indexOf(u'0');
    return {m.captured(1), firstZero < 0 ? 0 : int(places.size() - firstZero),
            int(qMax<qsizetype>(0, m.captured(3).size() - 1)), m.captured(4)};
}

// The decimal digits of |units|.
std::string magnitudeDigits(qint64 units)
{
    const unsigned long long magnitude = units < 0 ? 0ULL - static_cast<unsigned long long>(units)
                                                   : static_cast<unsigned long long>(units);
    return std::to_string(magnitude);
}

// digits + 1 in the last place, on the string.
std::string incremented(std::string digits)
{
    qsizetype i = qsizetype(digits.size()) - 1;
    for (; i >= 0 && digits[size_t(i)] == '9'; --i)
        digits[size_t(i)] = '0';
    if (i < 0)
        return '1' + digits;
    ++digits[size_t(i)];
    return digits;
}

// units / 10^unitDecimals as the pattern shows it: rounded to decimals places, an exact
// tie away from zero, at least minimumIntegerDigits before the point.
QString expectedFixed(qint64 units, int unitDecimals, const PatternParts &p)
{
    std::string digits = magnitudeDigits(units); // in units of 10^-unitDecimals
    const int extra = p.decimals - unitDecimals;
    if (extra >= 0) {
        digits.append(size_t(extra), '0');
    } else {
        // Keep all but the last -extra digits; the first one dropped decides the rounding.
        const size_t drop = size_t(-extra);
        if (digits.size() < drop + 1)
            digits.insert(0, drop + 1 - digits.size(), '0');
        const bool up = digits[digits.size() - drop] >= '5';
        digits.resize(digits.size() - drop);
        if (up)
            digits = incremented(digits);
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (digits.size() < size_t(p.decimals) + 1)
        digits.insert(0, size_t(p.decimals) + 1 - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - size_t(p.decimals));
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < size_t(p.minimumIntegerDigits))
        integer.insert(0, size_t(p.minimumIntegerDigits) - integer.size(), '0');
    std::string number = (units < 0 && !zero ? "-" : "") + integer;
    if (p.decimals > 0)
        number += '.' + digits.substr(digits.size() - size_t(p.decimals));
    return p.prefix + QString::fromStdString(number) + p.suffix;
}

// The exact decimal of units / 10^d, as a plain "0.00…" pattern of d decimals shows it.
QString plainDecimal(qint64 units, int d)
{
    std::string digits = magnitudeDigits(units);
    if (digits.size() < size_t(d) + 1)
        digits.insert(0, size_t(d) + 1 - digits.size(), '0');
    std::string text = (units < 0 ? "-" : "") + digits.substr(0, digits.size() - size_t(d));
    if (d > 0)
        text += '.' + digits.substr(digits.size() - size_t(d));
    return QString::fromStdString(text);
}

void checkPlainPatterns(qint64 units, int d)
{
    const QString plain = d > 0 ? QStringLiteral("0.") + QString(d, u'0') : QStringLiteral("0");
    FUZZ_CHECK(DisplayPattern(plain).formatFixed(units, d) == plainDecimal(units, d));
    constexpr qint64 ExactIntegers = qint64(1) << 53;
    if (units >= -ExactIntegers && units <= ExactIntegers)
        FUZZ_CHECK(DisplayPattern(QStringLiteral("0")).format(double(units)) == QString::fromStdString(std::to_string(units)));
}

void checkFormat(const DisplayPattern &pattern, const PatternParts &p, double value)
{
    const QString text = pattern.format(value);
    FUZZ_CHECK(text.startsWith(p.prefix) && text.endsWith(p.suffix)
               && text.size() >= p.prefix.size() + p.suffix.size());
    if (!std::isfinite(value))
        return;
    const QString number = text.mid(p.prefix.size(), text.size() - p.prefix.size() - p.suffix.size());
    const QString decimals = p.decimals > 0 ? QStringLiteral("\\.[0-9]{%1}").arg(p.decimals) : QString();
    const QRegularExpression shape(QStringLiteral("^-?[0-9]{%1,}%2\\z").arg(p.minimumIntegerDigits).arg(decimals));
    FUZZ_CHECK(shape.match(number).hasMatch());
    if (number.startsWith(u'-'))
        FUZZ_CHECK(number.contains(QRegularExpression(QStringLiteral("[1-9]"))));

    // An integral double whose last decimal place a double still resolves shows as its integer.
    constexpr double ExactIntegers = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) * std::pow(10.0, p.decimals) < ExactIntegers)
        FUZZ_CHECK(text == pattern.formatFixed(qint64(value), 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString patternText = QString::fromUtf8(input.bytes(input.value<quint8>()));
    const auto units = input.value<qint64>();
    const int unitDecimals = input.value<qint8>();
    const auto value = input.value<double>();

    checkPlainPatterns(units, qAbs(unitDecimals) % 20);

    const DisplayPattern pattern(patternText);
    const PatternParts parts = partsOf(patternText);
    FUZZ_CHECK(pattern.formatFixed(units, unitDecimals) == expectedFixed(units, unitDecimals, parts));
    checkFormat(pattern, parts, value);
    return 0;
}
