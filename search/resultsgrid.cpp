#include "search/resultsgrid.h"

#include <QHeaderView>

namespace {

const QStringList &headerTexts()
{
    static const QStringList texts{
        QStringLiteral("序    号"), QStringLiteral("型    号"), QStringLiteral("地    址"), QStringLiteral("波 特 率")};
    return texts;
}

QTableWidgetItem *centred()
{
    auto *cell = new QTableWidgetItem;
    cell->setTextAlignment(Qt::AlignCenter);
    return cell;
}

} // namespace

ResultsGrid::ResultsGrid(QWidget *parent)
    : QTableWidget(parent)
{
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(ColumnWidth);
    header->setFixedHeight(RowHeight);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1); // the font would otherwise push rows past 20 px
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(Columns);
    for (int column = 0; column < Columns; ++column) {
        QTableWidgetItem *title = centred();
        title->setText(headerTexts().at(column));
        setHorizontalHeaderItem(column, title);
    }
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row + 1); });
    connect(header, &QHeaderView::sectionClicked, this, [this] {
        clearSelection();
        emit rowClicked(0);
    });
    clearResults();
}

void ResultsGrid::clearResults()
{
    clearContents();
    setRowCount(0);
    setRowCount(DataRows);
}

void ResultsGrid::appendRow(const QString &firstCell)
{
    insertRow(rowCount());
    setText(rowCount(), 0, firstCell);
}

QTableWidgetItem *ResultsGrid::cell(int row, int column) const
{
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

void ResultsGrid::setText(int row, int column, const QString &text)
{
    QTableWidgetItem *target = cell(row, column);
    if (!target && row > 0 && row <= rowCount() && column >= 0 && column < Columns) {
        target = centred();
        setItem(row - 1, column, target);
    }
    if (target)
        target->setText(text);
}

QString ResultsGrid::text(int row, int column) const
{
    const QTableWidgetItem *target = cell(row, column);
    return target ? target->text() : QString();
}
