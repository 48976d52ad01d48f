// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemModel;
class QIODevice;

// Writes a table as a UTF-8 text, as it is shown: the column headers, then one line per
// row, the cells separated by tabs. False when the device refused the bytes.
[[nodiscard]] bool writeTableText(QIODevice &device, const QAbstractItemModel &model);
