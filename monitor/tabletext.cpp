// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/tabletext.h"

#include <QAbstractItemModel>
#include <QIODevice>
#include <QStringList>

namespace {

// Writes a table model to a device as lines of text: the headers first, then the rows, each
// gathered as display strings and handed to writeLine(). The first line that is not taken whole
// ends the export with false, leaving what was written before it on the device.
bool writeLine(QIODevice &device, const QStringList &cells)
{
    const QByteArray line = cells.join(u'\t').toUtf8() + '\n';
    // write() returns the number of bytes taken, or -1 on an error, so a short write and a failed
    // one both come out false.
    return device.write(line) == line.size();
}

} // namespace

bool writeTableText(QIODevice &device, const QAbstractItemModel &model)
{
    const int columns = model.columnCount();
    QStringList cells;
    for (int column = 0; column < columns; ++column)
        cells << model.headerData(column, Qt::Horizontal).toString();
    if (!writeLine(device, cells))
        return false;
    for (int row = 0; row < model.rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < columns; ++column)
            cells << model.index(row, column).data().toString();
        if (!writeLine(device, cells))
            return false;
    }
    return true;
}
