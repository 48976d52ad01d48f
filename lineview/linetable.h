// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

class LineTableModel;

// The line view's table: a row per module, a channel cell of two lines (its name over its
// reading). Typing names a module or a channel; a double click or Enter on a module asks for
// its panel, whichever the desktop's single-click setting. Columns grow to their longest text
// and never shrink, so that nothing jumps to and fro as the readings change.
class LineTable : public QTableView
{
    Q_OBJECT

public:
    explicit LineTable(LineTableModel &model, QWidget *parent = nullptr);

    // Every column as wide as its widest text now, if it was narrower.
    void fitColumns();
    // The width the whole table takes without scrolling.
    [[nodiscard]] int fullWidth() const;

signals:
    void moduleActivated(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
