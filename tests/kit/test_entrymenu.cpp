// SPDX-License-Identifier: GPL-3.0-or-later
// A menu bar's menu of entries whose texts name their keys: each key named once.

#include "kit/entrymenu.h"

#include <QAction>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTest>

namespace {

// What a menu, opened from its menu bar, draws for an action.
template<typename Menu>
QString drawnText(QMenuBar &bar, Menu &menu, const QAction &action)
{
    bar.setActiveAction(menu.menuAction());
    if (!QTest::qWaitFor([&] { return menu.isVisible(); }))
        return QStringLiteral("not opened");
    QStyleOptionMenuItem option;
    menu.initStyleOption(&option, &action);
    menu.close();
    return option.text;
}

struct ShownMenu : QMenu {
    using QMenu::QMenu;
    using QMenu::initStyleOption;
};

struct ShownEntryMenu : EntryMenu {
    using EntryMenu::EntryMenu;
    using EntryMenu::initStyleOption;
};

} // namespace

class TestEntryMenu : public QObject
{
    Q_OBJECT

private slots:
    void keyNamedOnce()
    {
        QWidget window;
        auto *bar = new QMenuBar(&window);
        auto *plain = new ShownMenu(QStringLiteral("读数"), bar);
        auto *entries = new ShownEntryMenu(QStringLiteral("工具"), bar);
        bar->addMenu(plain);
        bar->addMenu(entries);
        QAction trend(QStringLiteral("趋势 (F11)"));
        trend.setShortcut(Qt::Key_F11);
        plain->addAction(&trend);
        entries->addAction(&trend);
        window.show();
        // A plain menu of a menu bar adds the key after a tab; the entries' menu does not.
        QCOMPARE(drawnText(*bar, *plain, trend), QStringLiteral("趋势 (F11)\tF11"));
        QCOMPARE(drawnText(*bar, *entries, trend), QStringLiteral("趋势 (F11)"));
    }
};

QTEST_MAIN(TestEntryMenu)
#include "test_entrymenu.moc"
