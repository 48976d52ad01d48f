// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

// A menu of a menu bar that holds entries of WindowEntries. Their texts name their keys
// already ("趋势 (F11)"), as the background menu shows them; a menu bar's menu would name
// each key a second time in a column of its own, which this one leaves out.
class EntryMenu : public QMenu
{
    Q_OBJECT

public:
    EntryMenu(const QString &title, QWidget *parent);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
