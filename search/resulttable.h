// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct FoundModule;

// The search's results as rows of texts, as the results grid shows them: the header row,
// then one row per module listed (running number, model text, address, rate), and the
// texts a spreadsheet takes them in.
namespace ResultTable {

using Rows = QList<QStringList>;

// "序    号", "型    号", "地    址", "波 特 率", in the language shown.
[[nodiscard]] QStringList header();
// The row of the number-th module listed.
[[nodiscard]] QStringList row(int number, const FoundModule &module);
// The header row and a row for each module, numbered from 1.
[[nodiscard]] Rows rows(const QList<FoundModule> &modules);
// The rows a file gets for other programs to read: the header without the grid's padding
// ("序号", "型号", "型号代码", "地址", "波特率"), and beside each model text the model's number
// ("2412"; empty for a model none of the twelve has).
[[nodiscard]] Rows fileRows(const QList<FoundModule> &modules);

// Cells separated by tabs, one line each, for the clipboard. The grid's texts hold no tab
// or line break (a model text shows control bytes as \xNN), so nothing needs quoting.
[[nodiscard]] QString tabSeparated(const Rows &rows);
// RFC 4180 in UTF-8 (CsvText), every cell defused of formulas.
[[nodiscard]] QByteArray csv(const Rows &rows);
// The CSV behind a UTF-8 byte-order mark.
[[nodiscard]] QByteArray csvFile(const Rows &rows);

} // namespace ResultTable
