// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_out/outputvalue.h"

#include <QRegularExpression>

namespace OutputValue {

std::optional<quint16> fromText(const QString &text)
{
    // The anchors refuse a sign, a "0x" prefix, leading blanks and a fifth digit.
    static const QRegularExpression fourDigits(QStringLiteral("^([0-9A-Fa-f]{4})\\s*$"));
    const QRegularExpressionMatch match = fourDigits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Four hexadecimal digits cannot exceed 0xFFFF, so the conversion needs no success flag.
    return quint16(match.captured(1).toUShort(nullptr, 16));
}

} // namespace OutputValue
