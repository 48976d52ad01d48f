#pragma once

#include <QTableWidget>

// The results grid: four columns under a header row that stays in place while the data
// rows scroll. Rows are numbered as the window counts them: row 0 is the header row,
// row n the n-th data row, and a click on the header counts as a click on row 0.
class ResultsGrid : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 4;
    static constexpr int DataRows = 255; // laid out below the header row
    static constexpr int RowHeight = 20;
    static constexpr int ColumnWidth = 152;

    explicit ResultsGrid(QWidget *parent = nullptr);

    // Clears the grid and lays out the header row and the empty data rows.
    void clearResults();
    // Adds a data row at the end, with text in column 0.
    void appendRow(const QString &firstCell);
    void setText(int row, int column, const QString &text);
    [[nodiscard]] QString text(int row, int column) const;

signals:
    // A click anywhere in a row: the row the grid reports as selected.
    void rowClicked(int row);

private:
    [[nodiscard]] QTableWidgetItem *cell(int row, int column) const;
};
