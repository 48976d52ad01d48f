// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/typednumber.h"

#include <QRegularExpression>

namespace TypedNumber {

std::optional<qint64> parse(const QString &text)
{
    // Ten digits at most keep every value far inside qint64; the ranges are the callers'.
    static const QRegularExpression form(
        QStringLiteral("^(?:([+-]?[0-9]{1,10})|0[xX]([0-9A-Fa-f]{1,8})|0[bB]([01]{1,32}))$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(1))
        return match.captured(1).toLongLong();
    if (match.hasCaptured(2))
        return match.captured(2).toLongLong(nullptr, 16);
    return match.captured(3).toLongLong(nullptr, 2);
}

QStringList items(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,，、]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

} // namespace TypedNumber
