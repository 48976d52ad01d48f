// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scan/scanoutput.h"

#include "search/identification.h"
#include "search/resulttable.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Turns the list of modules found into the bytes the scan prints, or into a line description.
// format() picks one of three renderings: the table and the CSV start from rows made by
// ResultTable and gain a latency column in withLatency(), while the JSON is built straight from
// the modules. line() takes a separate way and sorts each module into the description or the list
// of leftovers. Nothing is kept between calls.
constexpr int ColumnGap = 2;

// Columns a text takes on a terminal: a Chinese character (the grid's headers in Chinese) takes two.
int displayWidth(const QString &text)
{
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
                          || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
                          || (u >= 0xFFE0 && u <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

// Needs at least the header row, whose cell count sizes widths; no later row may have more cells
// than it.
QByteArray table(const ResultTable::Rows &rows)
{
    QList<int> widths(rows.constFirst().size(), 0);
    for (const QStringList &cells : rows) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], displayWidth(cells.at(i)));
    }
    QString text;
    for (const QStringList &cells : rows) {
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            line += cells.at(i);
            // Padding counts terminal columns, not characters: in a column 4 wide, "ab" gets 4 - 2
            // + 2 = 4 spaces. The last cell gets none, so no line is padded at its end.
            if (i + 1 < cells.size())
                line += QString(widths[i] - displayWidth(cells.at(i)) + ColumnGap, QLatin1Char(' '));
        }
        text += line + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// Rows of the grid's or of a file's columns, and after them how late each module started
// answering.
ResultTable::Rows withLatency(ResultTable::Rows rows, const QList<FoundModule> &modules)
{
    rows.first() << QCoreApplication::translate("ScanOutput", "应答延迟 (ms)");
    // Row 0 is the header, so module i belongs to row i + 1. This holds only while the rows come
    // one per module and in the order of modules.
    for (qsizetype i = 0; i < modules.size(); ++i)
        rows[i + 1] << QString::number(modules.at(i).latency.count());
    return rows;
}

QByteArray json(const QList<FoundModule> &modules)
{
    QJsonArray array;
    for (const FoundModule &module : modules) {
        // A code of 0 is written as null, not as the number 0.
        array.append(QJsonObject{
            {QStringLiteral("model"), module.shownModel()},
            {QStringLiteral("code"), module.code ? QJsonValue(module.code) : QJsonValue()},
            {QStringLiteral("address"), module.address},
            {QStringLiteral("baud"), module.baud},
            {QStringLiteral("latencyMs"), qint64(module.latency.count())},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

namespace ScanOutput {

QByteArray format(const QList<FoundModule> &modules, ScanOptions::Format format)
{
    switch (format) {
    case ScanOptions::Format::Table:
        return table(withLatency(ResultTable::rows(modules), modules));
    case ScanOptions::Format::Csv:
        return ResultTable::csv(withLatency(ResultTable::fileRows(modules), modules));
    case ScanOptions::Format::Json:
        return json(modules);
    }
    return {};
}

LineDescription line(const QString &port, const QList<FoundModule> &modules, QStringList &leftOut)
{
    LineDescription found{port, {}};
    for (const FoundModule &module : modules) {
        // Leftovers are appended, so whatever the caller already had in leftOut stays.
        if (const std::optional<LineModule> lineModule = LineModule::of(module))
            found.modules << *lineModule;
        else
            leftOut << QStringLiteral("%1 @%2 %3").arg(module.shownModel()).arg(module.address).arg(module.baud);
    }
    return found;
}

} // namespace ScanOutput
