// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/columnsfit.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <tuple>
#include <vector>

void checkColumnsFit(const QTableView &table, std::initializer_list<int> textColumns)
{
    const QHeaderView &header = *table.horizontalHeader();
    // QTableView hides what every item view offers: what its cells need.
    const QAbstractItemView &view = table;
    const int columns = view.model()->columnCount();
    // What needs room where: the column, the width needed, what needs it.
    std::vector<std::tuple<int, int, const char *>> needs;
    for (int column = 0; column < columns; ++column)
        needs.emplace_back(column, header.sectionSizeHint(column), "header");
    for (const int column : textColumns)
        needs.emplace_back(column, view.sizeHintForColumn(column), "cells");
    for (const auto &[column, width, what] : needs) {
        if (column == columns - 1 && header.stretchLastSection())
            continue;
        QVERIFY2(width <= table.columnWidth(column),
                 qPrintable(QStringLiteral("%1 of \"%2\" need %3 of %4")
                                .arg(QLatin1String(what), view.model()->headerData(column, Qt::Horizontal).toString())
                                .arg(width)
                                .arg(table.columnWidth(column))));
    }
}
