// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// RFC 4180 rows for the files the tool writes for spreadsheets, in UTF-8: CRLF after every
// row; a cell holding a comma, a quote or a line break is quoted, its quotes doubled. Every
// export (the search's results, the scanner's, the readings recorded) writes through it.
namespace CsvText {

// By which spreadsheets know the encoding and keep Chinese texts intact.
inline constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

// A text as one cell. One that a spreadsheet would take for a formula (starting with =, +,
// -, @, a tab or a return) is put behind an apostrophe, so that it shows as text instead of
// running: model texts and readings come from the line. A number the spreadsheet is to
// compute with is written as it stands, not through here.
[[nodiscard]] QString cell(QString text);
// The cells, each already made a cell, joined as one row with its CRLF.
[[nodiscard]] QString row(const QStringList &cells);

} // namespace CsvText
