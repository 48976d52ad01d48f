// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineview/linetable.h"

#include "lineview/linetablemodel.h"
#include "lineview/rangeboxdelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Dresses a QTableView for the line's model and turns Enter and a left double click into
// moduleActivated() with the row; other keys and clicks go on to QTableView. The owner calls
// fitColumns() after the contents change, since nothing here listens for that, and uses
// fullWidth() to size its window.
constexpr int CellLines = 2;
constexpr int CellMargin = 6;

} // namespace

LineTable::LineTable(LineTableModel &model, QWidget *parent)
    : QTableView(parent)
{
    setModel(&model);
    // The delegate serves the entire column, but the model's flags() decide which cells open an
    // editor: those of a 2412.
    setItemDelegateForColumn(LineTableModel::SettingColumn, new RangeBoxDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Two lines of text and a margin: with a line spacing of 16 a row is 2 * 16 + 6 = 38 pixels
    // high.
    verticalHeader()->setDefaultSectionSize(CellLines * fontMetrics().lineSpacing() + CellMargin);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void LineTable::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter pressed during an edit is left to the base class, so that ending the edit does not
    // open a panel too.
    if (enter && state() != EditingState && currentIndex().isValid()) {
        emit moduleActivated(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void LineTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        emit moduleActivated(index.row());
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void LineTable::fitColumns()
{
    const QAbstractItemView &view = *this;
    for (int column = 0; column < model()->columnCount(); ++column) {
        const int needed = std::max(view.sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
        if (needed > columnWidth(column))
            setColumnWidth(column, needed);
    }
}

int LineTable::fullWidth() const
{
    // The scroll bar is counted even while hidden, so its appearing takes no room from the
    // columns.
    return verticalHeader()->width() + horizontalHeader()->length() + 2 * frameWidth() +
           verticalScrollBar()->sizeHint().width();
}
