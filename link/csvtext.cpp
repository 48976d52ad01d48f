// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/csvtext.h"

#include <algorithm>

namespace CsvText {

QString cell(QString text)
{
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStart.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); }))
        return text;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString row(const QStringList &cells)
{
    // An empty list still gives a line break.
    return cells.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

} // namespace CsvText
