// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/resulttable.h"

#include "search/identification.h"

#include "link/csvtext.h"

#include <QCoreApplication>

namespace ResultTable {

// Turns the modules found into rows of text and those rows into clipboard or CSV text. row() gives
// the four cells shown in the grid; rows() puts them under header(), and fileRows() widens them by
// a model number for files. The titles are only marked for translation in the static arrays and
// looked up on each call, so they follow the language set at that time.
QStringList header()
{
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("ResultTable", "序    号"),
        QT_TRANSLATE_NOOP("ResultTable", "型    号"),
        QT_TRANSLATE_NOOP("ResultTable", "地    址"),
        QT_TRANSLATE_NOOP("ResultTable", "波 特 率"),
    };
    QStringList shown;
    for (const char *text : texts)
        shown << QCoreApplication::translate("ResultTable", text);
    return shown;
}

QStringList row(int number, const FoundModule &module)
{
    return {QString::number(number), module.shownModel(), QString::number(module.address), module.shownRate()};
}

Rows rows(const QList<FoundModule> &modules)
{
    Rows table{header()};
    // The header already counts as one row, so the table's size is the next running number: 1 for
    // the first module.
    for (const FoundModule &module : modules)
        table << row(int(table.size()), module);
    return table;
}

Rows fileRows(const QList<FoundModule> &modules)
{
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("ResultTable", "序号"),     QT_TRANSLATE_NOOP("ResultTable", "型号"),
        QT_TRANSLATE_NOOP("ResultTable", "型号代码"), QT_TRANSLATE_NOOP("ResultTable", "地址"),
        QT_TRANSLATE_NOOP("ResultTable", "波特率"),
    };
    QStringList header;
    for (const char *text : texts)
        header << QCoreApplication::translate("ResultTable", text);
    Rows table{header};
    for (const FoundModule &module : modules) {
        QStringList cells = row(int(table.size()), module);
        // Index 2 lies between model and address, matching the titles above: number, model, code,
        // address, rate. A code of 0 leaves the cell empty, but the cell stays so that the columns
        // line up.
        cells.insert(2, module.code ? QString::number(module.code) : QString());
        table << cells;
    }
    return table;
}

// Every row ends in a line break, the last one included.
QString tabSeparated(const Rows &rows)
{
    QString text;
    for (const QStringList &cells : rows)
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QByteArray csv(const Rows &rows)
{
    // A model text comes from the line: a spreadsheet must not run one that looks like a formula.
    QString text;
    for (const QStringList &cells : rows) {
        QStringList quoted;
        for (const QString &cell : cells)
            quoted << CsvText::cell(cell);
        text += CsvText::row(quoted);
    }
    return text.toUtf8();
}

// The mark goes in front once, before the header row; csv() leaves it out so that its result is
// the bare table.
QByteArray csvFile(const Rows &rows)
{
    return QByteArray(CsvText::ByteOrderMark) + csv(rows);
}

} // namespace ResultTable
