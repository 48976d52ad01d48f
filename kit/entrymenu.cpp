// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/entrymenu.h"

#include <QStyleOptionMenuItem>

EntryMenu::EntryMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
}

void EntryMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    // The text without the key column added after a tab.
    option->text = action->text();
}
