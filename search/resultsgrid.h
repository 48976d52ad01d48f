#pragma once

#include "search/resulttable.h"

#include <QTableWidget>

#include <functional>

class QAction;

// The results grid: four columns under a header row that stays in place while the data
// rows scroll. Rows are numbered as the window counts them: row 0 is the header row,
// row n the n-th data row, and a click on the header counts as a click on row 0.
//
// The modules listed leave the grid through Ctrl+C and the context menu: "复制" puts the
// header and their rows on the clipboard as tab-separated text, "导出 CSV…" saves them as
// a CSV file. Both are off while nothing is listed.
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

    explicit ResultsGrid(QWidget *parent = nullptr);

    // Clears the grid and lays out the header row and the empty data rows.
    void clearResults();
    // Adds a data row at the end, with text in column 0: one for each module listed, whose
    // row is then the next of rows 1, 2 … (so the grid grows with the list).
    void appendRow(const QString &firstCell);
    void setText(int row, int column, const QString &text);
    [[nodiscard]] QString text(int row, int column) const;

    // The header row and the rows of the modules listed, every text as shown.
    [[nodiscard]] ResultTable::Rows listedRows() const;

    [[nodiscard]] QAction *copyAction() const { return copyAction_; }
    [[nodiscard]] QAction *exportAction() const { return exportAction_; }
    void setSavePathChooser(SavePathChooser chooser) { choosePath_ = std::move(chooser); }

    void copyResults() const;
    void exportResults();

signals:
    // A click anywhere in a row: the row the grid reports as selected.
    void rowClicked(int row);
    // The CSV file could not be written; the message names the file and the reason.
    void exportFailed(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    [[nodiscard]] QTableWidgetItem *cell(int row, int column) const;
    void setListed(int count);

    int listed_ = 0;
    QAction *copyAction_;
    QAction *exportAction_;
    SavePathChooser choosePath_;
};
