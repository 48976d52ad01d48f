#include "search/resulttable.h"

#include "search/identification.h"

#include <algorithm>

namespace ResultTable {
namespace {

enum class Formulas { AsTyped, Defused };

QString csvCell(QString text, Formulas formulas)
{
    // A model text comes from the line: a spreadsheet would run one that starts like a
    // formula, so the file for spreadsheets shows it as text behind an apostrophe.
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (formulas == Formulas::Defused && !text.isEmpty() && formulaStart.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

const QStringList &header()
{
    static const QStringList texts{
        QStringLiteral("序    号"), QStringLiteral("型    号"), QStringLiteral("地    址"), QStringLiteral("波 特 率")};
    return texts;
}

QStringList row(int number, const FoundModule &module)
{
    return {QString::number(number), module.model, QString::number(module.address), module.rate};
}

Rows rows(const QList<FoundModule> &modules)
{
    Rows table{header()};
    for (const FoundModule &module : modules)
        table << row(int(table.size()), module);
    return table;
}

QString tabSeparated(const Rows &rows)
{
    QString text;
    for (const QStringList &cells : rows)
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

static QByteArray csvText(const Rows &rows, Formulas formulas)
{
    QString text;
    for (const QStringList &cells : rows) {
        QStringList quoted;
        for (const QString &cell : cells)
            quoted << csvCell(cell, formulas);
        text += quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return text.toUtf8();
}

QByteArray csv(const Rows &rows)
{
    return csvText(rows, Formulas::AsTyped);
}

QByteArray csvFile(const Rows &rows)
{
    return QByteArray("\xEF\xBB\xBF") + csvText(rows, Formulas::Defused);
}

} // namespace ResultTable
