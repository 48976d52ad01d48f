// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QObject;
class QPoint;
class QWidget;

// What every window of the tool offers beside its own controls: entries of a text, a key
// and an action (the traffic monitor, and whatever joins it). Each entry is a shortcut of
// every window, so that its key works in whichever window is active, a panel modal over
// the main window included, and a line "text (key)" of the menu that a right click opens
// where a window has no menu of its own (its background, a button, a label; text and
// combo boxes keep theirs).
//
//     WindowEntries::attach(*this);                                    // in each window's constructor
//     WindowEntries::add(monitor, {TrafficMonitor::Title, Qt::Key_F12, open}); // each entry, once
class WindowEntries
{
public:
    struct Entry {
        QString text;
        QKeySequence key;
        std::function<void()> action;
    };

    // The entry on every window attached before or after, for as long as owner lives.
    static void add(QObject &owner, const Entry &entry);
    // An entry of one attached window only, listed after the tool's entries, for as long as
    // the window lives. Its action may be made checkable, or given a new text by retext().
    static QAction &addTo(QWidget &window, const Entry &entry);
    // The actions of the entries on every window, in the order added, for a window's own menu.
    [[nodiscard]] static QList<QAction *> toolActions();
    // The actions of the entries of one window only (addTo), in the order added.
    [[nodiscard]] static QList<QAction *> windowActions(const QWidget &window);
    // A new text for an entry's action, its key still named.
    static void retext(QAction &action, const QString &text);
    // A window that an entry opens names it (its text) as its own: its menu leaves that
    // entry out, while its key still brings the window forward.
    static void attach(QWidget &window, const QString &ownEntry = QString());

private:
    struct Row {
        QString text;
        QPointer<QAction> action; // one for all windows, so that a key has one match
    };

    [[nodiscard]] static WindowEntries &instance();
    void forgetDeleted();
    void showMenu(QWidget &window, const QString &ownEntry, const QPoint &pos);

    struct OwnRow {
        QPointer<QWidget> window;
        QPointer<QAction> action;
    };

    std::vector<Row> rows_;
    std::vector<OwnRow> ownRows_;
    std::vector<QPointer<QWidget>> windows_;
};
