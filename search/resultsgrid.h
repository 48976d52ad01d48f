#pragma once

#include <QTableWidget>

// The results grid: four columns, with the header texts in an ordinary row 0 that can
// be clicked like any other row.
class ResultsGrid : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 4;
    static constexpr int LaidOutRows = 256; // header row and 255 data rows
    static constexpr int RowHeight = 20;
    static constexpr int ColumnWidth = 152;

    explicit ResultsGrid(QWidget *parent = nullptr);

    // Clears the grid and lays out the header row and the empty data rows.
    void clearResults();
    // Adds a row at the end, with text in column 0.
    void appendRow(const QString &firstCell);
    void setText(int row, int column, const QString &text);
    [[nodiscard]] QString text(int row, int column) const;

signals:
    // A click anywhere in a row: the row the grid reports as selected.
    void rowClicked(int row);
};
