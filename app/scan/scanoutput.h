// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/scan/scanoptions.h"
#include "line/linemodule.h"

#include <QByteArray>
#include <QList>

struct FoundModule;

// What qlix-2800r-scan prints of the modules found, in UTF-8:
// - table: the results grid's header and rows, in columns aligned for a terminal, and after
//   them a column of each module's latency in ms;
// - csv: the same rows as the grid's "导出 CSV…" writes them (a text a spreadsheet would run
//   written behind an apostrophe), without the byte-order mark;
// - json: an array of {"model", "address", "baud", "latencyMs"}, all but the model numbers.
namespace ScanOutput {

[[nodiscard]] QByteArray format(const QList<FoundModule> &modules, ScanOptions::Format format);

// The modules found as a line on port, in the order found; those none of the twelve models
// or at a rate their panels do not take are left out, and listed in leftOut as the grid shows them.
[[nodiscard]] LineDescription line(const QString &port, const QList<FoundModule> &modules, QStringList &leftOut);

} // namespace ScanOutput
