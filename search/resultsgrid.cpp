// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/resultsgrid.h"

#include "link/typedtext.h"
#include "link/wholefile.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// Shows the search results in a table and lets them out as clipboard text or a CSV file. Signals,
// setText() and text() count rows from 1, with 0 for the header, while QTableWidget counts data
// rows from 0; cell() and the signal connections convert between the two. Data cells are created
// only when setText() first writes to them. Copying and exporting go through listed(), which asks
// the results_ callback and never reads the cells; clearResults() switches both actions off and
// listRow() switches them on.
QTableWidgetItem *centred()
{
    auto *cell = new QTableWidgetItem;
    cell->setTextAlignment(Qt::AlignCenter);
    return cell;
}

// The default for choosePath_, replaceable through setSavePathChooser(). A name typed without a
// suffix gets .csv, and cancelling gives an empty string.
QString askSavePath(QWidget *parent)
{
    QFileDialog dialog(parent, ResultsGrid::tr("导出 CSV"), ResultsGrid::tr("搜索结果.csv"), ResultsGrid::tr("CSV 文件 (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

ResultsGrid::ResultsGrid(QWidget *parent)
    : QTableWidget(parent)
    , copyAction_(new QAction(tr("复制"), this))
    , exportAction_(new QAction(tr("导出 CSV…"), this))
    , choosePath_(&askSavePath)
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
    // The columns must exist before the titles are set, as a header item for a column out of range
    // is not taken.
    setColumnCount(Columns);
    const QStringList titles = ResultTable::header();
    for (int column = 0; column < Columns; ++column) {
        QTableWidgetItem *title = centred();
        title->setText(titles.at(column));
        setHorizontalHeaderItem(column, title);
    }
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row + 1); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { emit rowActivated(row + 1); });
    // A header click counts as row 0, so the selection of a data row is dropped before the signal
    // goes out.
    connect(header, &QHeaderView::sectionClicked, this, [this] {
        clearSelection();
        emit rowClicked(0);
    });

    copyAction_->setObjectName(QStringLiteral("copyResults"));
    copyAction_->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the grid itself has the focus, so Ctrl+C in other controls
    // keeps its own meaning.
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    copyAction_->setShortcutVisibleInContextMenu(true);
    exportAction_->setObjectName(QStringLiteral("exportResults"));
    connect(copyAction_, &QAction::triggered, this, &ResultsGrid::copyResults);
    connect(exportAction_, &QAction::triggered, this, &ResultsGrid::exportResults);
    // Adding the actions to the widget serves both the shortcut and the context menu, which
    // ActionsContextMenu builds from this list.
    addActions({copyAction_, exportAction_});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    clearResults();
}

void ResultsGrid::clearResults()
{
    clearContents();
    // Going through zero rows removes those that listRow() appended, so each new list starts from
    // DataRows again.
    setRowCount(0);
    setRowCount(DataRows);
    setExportable(false);
}

void ResultsGrid::listRow(int row, const QStringList &texts)
{
    // After the insertion rowCount() is the number of the new last row. With 255 rows laid out,
    // listing row 1 makes row 256, writes the first text there, and then fills row 1.
    insertRow(rowCount());
    setText(rowCount(), 0, texts.value(0));
    for (int column = 0; column < Columns; ++column)
        setText(row, column, texts.value(column));
    setExportable(true);
}

void ResultsGrid::setExportable(bool exportable)
{
    copyAction_->setEnabled(exportable);
    exportAction_->setEnabled(exportable);
}

QTableWidgetItem *ResultsGrid::cell(int row, int column) const
{
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

void ResultsGrid::setText(int row, int column, const QString &text)
{
    // Rows and columns outside the grid are ignored: cell() finds nothing for them and no item is
    // created.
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

std::optional<QList<FoundModule>> ResultsGrid::listed() const
{
    // Calling an empty std::function would throw, so a grid without a results callback counts as
    // one that lists nothing.
    QList<FoundModule> modules = results_ ? results_() : QList<FoundModule>();
    if (modules.isEmpty())
        return std::nullopt;
    return modules;
}

void ResultsGrid::copyResults() const
{
    // As the grid shows them, for pasting beside it.
    if (const std::optional<QList<FoundModule>> modules = listed())
        QGuiApplication::clipboard()->setText(ResultTable::tabSeparated(ResultTable::rows(*modules)));
}

void ResultsGrid::exportResults()
{
    // The modules are copied before the file dialog opens, so the file holds the list as it stood
    // when the export began.
    const std::optional<QList<FoundModule>> modules = listed();
    if (!modules)
        return;
    const QString path = choosePath_(this);
    if (path.isEmpty())
        return;
    const QByteArray bytes = ResultTable::csvFile(ResultTable::fileRows(*modules));
    const std::optional<QString> failure =
        WholeFile::save(path, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); });
    if (failure)
        emit exportFailed(tr("无法保存 %1：%2").arg(TypedText::path(path), *failure));
}

void ResultsGrid::keyPressEvent(QKeyEvent *event)
{
    // The view would copy its current cell; here the key stands for the whole list, and
    // for nothing while the list is empty.
    if (event->matches(QKeySequence::Copy)) {
        // A disabled action ignores trigger(), and accepting the event still keeps the key from
        // the base class.
        copyAction_->trigger();
        event->accept();
        return;
    }
    // currentRow() is -1 while there is no current cell. An empty row is reported as well, so the
    // receiver must cope with a row that lists no module.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit rowActivated(currentRow() + 1);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
