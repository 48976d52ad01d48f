// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/windowentries.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

QString menuText(const QString &text, const QKeySequence &key)
{
    // Without a key the text stays bare, with no empty brackets; with F11, "趋势" becomes "趋势
    // (F11)".
    if (key.isEmpty())
        return text;
    return QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText));
}

QAction *newAction(const WindowEntries::Entry &entry, QObject &owner)
{
    auto *action = new QAction(menuText(entry.text, entry.key), &owner);
    action->setShortcut(entry.key);
    // The key works only in an active window that holds the action, so one action can serve many
    // windows.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(false);
    action->setShortcutVisibleInContextMenu(false); // its text names the key already
    // The function is copied: entry is borrowed for this call, while the action may be triggered
    // much later.
    QObject::connect(action, &QAction::triggered, &owner, [run = entry.action] { run(); });
    return action;
}

} // namespace

WindowEntries &WindowEntries::instance()
{
    static WindowEntries entries;
    return entries;
}

// Forgets the entries whose owner has gone, and the windows that have.
void WindowEntries::forgetDeleted()
{
    // Deleted actions and windows leave null pointers here. add, attach and the two listing
    // functions clear them before looping, so they use the rest unchecked.
    std::erase_if(rows_, [](const Row &row) { return row.action.isNull(); });
    std::erase_if(ownRows_, [](const OwnRow &row) { return row.window.isNull() || row.action.isNull(); });
    std::erase_if(windows_, [](const QPointer<QWidget> &window) { return window.isNull(); });
}

void WindowEntries::add(QObject &owner, const Entry &entry)
{
    // The owner's child: it leaves every window when its owner goes.
    QAction *action = newAction(entry, owner);
    WindowEntries &self = instance();
    self.forgetDeleted();
    self.rows_.push_back({entry.text, action});
    // Windows attached earlier get the action here, later ones in attach, so either order works.
    for (QWidget *window : self.windows_)
        window->addAction(action);
}

QAction &WindowEntries::addTo(QWidget &window, const Entry &entry)
{
    QAction *action = newAction(entry, window);
    window.addAction(action);
    WindowEntries &self = instance();
    self.forgetDeleted();
    // Kept apart from the shared rows, so that only this window's menu offers it.
    self.ownRows_.push_back({&window, action});
    return *action;
}

QList<QAction *> WindowEntries::toolActions()
{
    WindowEntries &self = instance();
    self.forgetDeleted();
    QList<QAction *> actions;
    for (const Row &row : self.rows_)
        actions << row.action;
    return actions;
}

QList<QAction *> WindowEntries::windowActions(const QWidget &window)
{
    WindowEntries &self = instance();
    self.forgetDeleted();
    QList<QAction *> actions;
    for (const OwnRow &row : self.ownRows_) {
        if (row.window == &window)
            actions << row.action;
    }
    return actions;
}

// Takes the text without its key, which is added again from the shortcut; a text already ending in
// "(F11)" would show it twice.
void WindowEntries::retext(QAction &action, const QString &text)
{
    action.setText(menuText(text, action.shortcut()));
}

void WindowEntries::attach(QWidget &window, const QString &ownEntry)
{
    WindowEntries &self = instance();
    self.forgetDeleted();
    self.windows_.push_back(&window);
    for (const Row &row : self.rows_)
        window.addAction(row.action);
    // A right click that no control under the pointer took reaches the window itself.
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    // With window as the receiver, the connection ends when it is destroyed, so the captured
    // reference stays valid. Attach a window once: a second call would connect the menu again.
    QObject::connect(&window, &QWidget::customContextMenuRequested, &window,
                     [&window, ownEntry](const QPoint &pos) { instance().showMenu(window, ownEntry, pos); });
}

void WindowEntries::showMenu(QWidget &window, const QString &ownEntry, const QPoint &pos)
{
    QList<QAction *> offered;
    for (const Row &row : rows_) {
        // row.text is the text given to add, without the key; ownEntry must equal it exactly for
        // the window's own entry to be left out.
        if (row.action && row.text != ownEntry)
            offered << row.action;
    }
    offered << windowActions(window);
    if (offered.isEmpty())
        return;
    auto *menu = new QMenu(&window);
    // popup() returns at once, so the menu deletes itself on closing; the actions belong to their
    // owners and outlive it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(offered);
    // Not exec(): the windows' timers and the line go on while the menu is open.
    menu->popup(window.mapToGlobal(pos));
}
