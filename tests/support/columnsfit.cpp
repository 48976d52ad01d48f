#include "tests/support/columnsfit.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

void checkColumnsFit(const QTableView &table, std::initializer_list<int> textColumns)
{
    const QHeaderView &header = *table.horizontalHeader();
    // QTableView hides what every item view offers: what its cells need.
    const QAbstractItemView &view = table;
    const int columns = view.model()->columnCount();
    const auto stretched = [&](int column) { return column == columns - 1 && header.stretchLastSection(); };
    const auto name = [&](int column) { return view.model()->headerData(column, Qt::Horizontal).toString(); };
    for (int column = 0; column < columns; ++column) {
        const int needs = header.sectionSizeHint(column);
        QVERIFY2(stretched(column) || needs <= table.columnWidth(column),
                 qPrintable(QStringLiteral("header \"%1\" needs %2 of %3").arg(name(column)).arg(needs).arg(table.columnWidth(column))));
    }
    for (const int column : textColumns) {
        const int need = view.sizeHintForColumn(column);
        QVERIFY2(stretched(column) || need <= table.columnWidth(column),
                 qPrintable(QStringLiteral("cells of \"%1\" need %2 of %3").arg(name(column)).arg(need).arg(table.columnWidth(column))));
    }
}
