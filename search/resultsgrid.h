// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/identification.h"
#include "search/resulttable.h"

#include <QTableWidget>

#include <functional>
#include <optional>

class QAction;

// The results grid: four columns under a header row that stays in place while the data
// rows scroll. Rows are numbered as the window counts them: row 0 is the header row,
// row n the n-th data row, and a click on the header counts as a click on row 0.
//
// The modules listed leave the grid through Ctrl+C and the context menu: "复制" puts the
// header and their rows on the clipboard as tab-separated text, "导出 CSV…" saves them as
// a CSV file. Both take the rows from whoever lists the modules, not from the cells, and
// are off while nothing is listed.
class ResultsGrid : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 4;
    static constexpr int DataRows = 255; // laid out below the header row
    static constexpr int RowHeight = 20;
    static constexpr int ColumnWidth = 152;

    // Asks where "导出 CSV…" saves; empty when the user cancelled.
    using SavePathChooser = std::function<QString(QWidget *parent)>;
    // The header row and the rows of the modules listed.
    // The modules listed, in the order of the rows.
    using Results = std::function<QList<FoundModule>()>;

    explicit ResultsGrid(QWidget *parent = nullptr);

    // Clears the grid and lays out the header row and the empty data rows.
    void clearResults();
    // Shows the row-th module listed (rows 1, 2 …): a data row is appended at the end with
    // texts' first cell in column 0, so that the grid grows with the list, and row row gets
    // the texts.
    void listRow(int row, const QStringList &texts);
    void setText(int row, int column, const QString &text);
    [[nodiscard]] QString text(int row, int column) const;

    void setResults(Results results) { results_ = std::move(results); }

    [[nodiscard]] QAction *copyAction() const { return copyAction_; }
    [[nodiscard]] QAction *exportAction() const { return exportAction_; }
    void setSavePathChooser(SavePathChooser chooser) { choosePath_ = std::move(chooser); }

    void copyResults() const;
    void exportResults();

signals:
    // A click anywhere in a row: the row the grid reports as selected.
    void rowClicked(int row);
    // A double click on a row, or Enter on the row selected: its module is to be tested.
    void rowActivated(int row);
    // The CSV file could not be written; the message names the file and the reason.
    void exportFailed(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    [[nodiscard]] QTableWidgetItem *cell(int row, int column) const;
    void setExportable(bool exportable);
    // The rows to copy or export; nothing while no module is listed.
    // The modules listed; none while the grid lists none.
    [[nodiscard]] std::optional<QList<FoundModule>> listed() const;

    QAction *copyAction_;
    QAction *exportAction_;
    SavePathChooser choosePath_;
    Results results_;
};
