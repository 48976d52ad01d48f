// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/windowentries.h"
#include "tests/support/windowkeys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString Monitor = QStringLiteral("通讯监视");
const QString MonitorLine = QStringLiteral("通讯监视 (F12)");
const QString Record = QStringLiteral("开始记录…");
const QKeySequence RecordKey(Qt::CTRL | Qt::Key_R);

// The lines of the menu that a right click on widget opened, if it opened one; the menu is
// closed again.
QStringList menuOf(QWidget &widget)
{
    const QPoint pos(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &event);
    QStringList lines;
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        for (const QAction *action : menu->actions())
            lines << action->text();
        menu->close();
    }
    return lines;
}

} // namespace

// The entries every window offers, by its keys and on its background's menu.
class TestWindowEntries : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowOffersEveryEntry()
    {
        QWidget before;
        WindowEntries::attach(before);
        QObject owner;
        int monitors = 0;
        int recordings = 0;
        WindowEntries::add(owner, {Monitor, Qt::Key_F12, [&] { ++monitors; }});
        WindowEntries::add(owner, {Record, RecordKey, [&] { ++recordings; }});
        QWidget after;
        WindowEntries::attach(after);

        for (QWidget *window : {&before, &after}) {
            window->show();
            QCOMPARE(menuOf(*window), QStringList({MonitorLine, QStringLiteral("开始记录… (Ctrl+R)")}));
            pressIn(*window, Qt::Key_F12);
            pressIn(*window, RecordKey);
            pressIn(*window, QKeySequence(Qt::SHIFT | Qt::Key_F12)); // no entry's key
        }
        QCOMPARE(monitors, 2);
        QCOMPARE(recordings, 2);
    }

    // A button or a frame has no menu: the window's is shown. A text box keeps its own.
    void controlsWithAMenuKeepTheirs()
    {
        QObject owner;
        WindowEntries::add(owner, {Monitor, Qt::Key_F12, [] {}});
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("退    出"), &window);
        auto *text = new QLineEdit(&window);
        text->move(0, 40);
        WindowEntries::attach(window);
        window.show();
        QCOMPARE(menuOf(*button), QStringList{MonitorLine});
        const QStringList textMenu = menuOf(*text);
        QVERIFY(!textMenu.isEmpty());
        QVERIFY(!textMenu.contains(MonitorLine));
    }

    // A panel is a tool window modal over the main window: the key fires there, and once,
    // though both windows carry it.
    void oneKeyInAToolWindowModalOverItsParent()
    {
        QObject owner;
        int fired = 0;
        WindowEntries::add(owner, {Monitor, Qt::Key_F12, [&] { ++fired; }});
        QWidget main;
        WindowEntries::attach(main);
        main.show();
        auto *panel = new QDialog(&main, Qt::Tool);
        WindowEntries::attach(*panel);
        panel->setWindowModality(Qt::WindowModal);
        panel->show();
        pressIn(*panel, Qt::Key_F12);
        QCOMPARE(fired, 1);
        QCOMPARE(menuOf(*panel), QStringList{MonitorLine});
    }

    // The window an entry opens offers the others in its menu; its key still works there.
    void theWindowAnEntryOpensLeavesItOutOfItsMenu()
    {
        QObject owner;
        int monitors = 0;
        WindowEntries::add(owner, {Monitor, Qt::Key_F12, [&] { ++monitors; }});
        QWidget monitor;
        WindowEntries::attach(monitor, Monitor);
        monitor.show();
        QVERIFY(menuOf(monitor).isEmpty());
        pressIn(monitor, Qt::Key_F12);
        QCOMPARE(monitors, 1);

        WindowEntries::add(owner, {Record, RecordKey, [] {}});
        QCOMPARE(menuOf(monitor), QStringList{QStringLiteral("开始记录… (Ctrl+R)")});
    }

    void entriesGoWithTheirOwner()
    {
        QWidget window;
        WindowEntries::attach(window);
        window.show();
        int fired = 0;
        {
            QObject owner;
            WindowEntries::add(owner, {Monitor, Qt::Key_F12, [&] { ++fired; }});
            QCOMPARE(menuOf(window), QStringList{MonitorLine});
        }
        QVERIFY(menuOf(window).isEmpty());
        QVERIFY(window.actions().isEmpty());
        pressIn(window, Qt::Key_F12);
        QCOMPARE(fired, 0);
    }

    // A window's own entries, for its menu bar: its own only, after the tool's in its
    // background menu, gone with the window.
    void aWindowsOwnEntries()
    {
        QObject owner;
        WindowEntries::add(owner, {Monitor, Qt::Key_F12, [] {}});
        QWidget panel;
        WindowEntries::attach(panel);
        QAction &record = WindowEntries::addTo(panel, {Record, RecordKey, [] {}});
        auto other = std::make_unique<QWidget>();
        WindowEntries::attach(*other);
        QAction &otherOwn = WindowEntries::addTo(*other, {QStringLiteral("趋势"), Qt::Key_F11, [] {}});
        QCOMPARE(WindowEntries::windowActions(panel), QList<QAction *>{&record});
        QCOMPARE(WindowEntries::windowActions(*other), QList<QAction *>{&otherOwn});
        QCOMPARE(WindowEntries::toolActions().size(), 1);
        panel.show();
        QCOMPARE(menuOf(panel), (QStringList{MonitorLine, QStringLiteral("开始记录… (Ctrl+R)")}));
        other.reset();
        QCOMPARE(WindowEntries::windowActions(panel), QList<QAction *>{&record});
    }
};

QTEST_MAIN(TestWindowEntries)
#include "test_windowentries.moc"
