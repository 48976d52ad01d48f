#include "search/resultsgrid.h"

#include <QHeaderView>

namespace {

const QStringList &headerTexts()
{
    static const QStringList texts{
        QStringLiteral("序    号"), QStringLiteral("型    号"), QStringLiteral("地    址"), QStringLiteral("波 特 率")};
    return texts;
}

} // namespace

ResultsGrid::ResultsGrid(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1); // the font would otherwise push rows past 20 px
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(Columns);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
    clearResults();
}

void ResultsGrid::clearResults()
{
    clearContents();
    setRowCount(0);
    setColumnCount(Columns);
    setRowCount(LaidOutRows);
    for (int column = 0; column < Columns; ++column) {
        setText(0, column, headerTexts().at(column));
        item(0, column)->setBackground(palette().button()); // looks like a header, clicks like a row
    }
}

void ResultsGrid::appendRow(const QString &firstCell)
{
    const int row = rowCount();
    insertRow(row);
    setText(row, 0, firstCell);
}

void ResultsGrid::setText(int row, int column, const QString &text)
{
    auto *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString ResultsGrid::text(int row, int column) const
{
    const auto *cell = item(row, column);
    return cell ? cell->text() : QString();
}
