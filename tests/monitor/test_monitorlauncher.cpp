// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/demo/buswindow.h"
#include "app/toolentries.h"
#include "monitor/monitorlauncher.h"
#include "monitor/trafficmodel.h"
#include "monitor/trafficmonitor.h"
#include "panels/frame/panelbase.h"
#include "search/aboutwindow.h"
#include "tests/e2e/busfixture.h"
#include "tests/support/windowkeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString MenuText = QStringLiteral("通讯监视 (F12)");

// The main window found the module at address 1 with its first query and opened its panel,
// modal to the main window.
PanelBase *openPanel(BusFixture &f)
{
    f.bus.addModule(2117, 1, 9600);
    f.window.show();
    f.button("Command_Open")->click();
    f.button("Command_Type")->click();
    f.window.onTick();
    QCoreApplication::processEvents(); // the reply reaches the port
    QCoreApplication::processEvents(); // and raises its receive event
    f.button("Command_Stop")->click();
    f.window.pickRow(1);
    f.button("Command_Test")->click();
    return f.window.openPanel();
}

void rightClick(QWidget &widget, QPoint pos = QPoint(4, 4))
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &event);
}

// The menu that a right click opened, if the monitor's entry comes first in it (a window's
// own entries, such as a panel's, follow the tool's).
QMenu *monitorMenu()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    const QList<QAction *> actions = menu->actions();
    if (!actions.isEmpty() && actions.first()->text() == MenuText)
        return menu;
    menu->close();
    return nullptr;
}

bool monitorShown(const MonitorLauncher &launcher)
{
    return launcher.monitor() && launcher.monitor()->isVisible();
}

// F12 where the window system delivers it: to the window that is active.
void pressF12(QWidget &window)
{
    pressIn(window, Qt::Key_F12);
}

} // namespace

// The monitor opens from every window of the tool through the entry main() offers on each,
// stays usable beside a panel and sees the line whichever window holds it.
class TestMonitorLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        launcher = std::make_unique<MonitorLauncher>(prompt);
        addToolEntries(*launcher);
    }

    void cleanup() { launcher.reset(); }

    void f12OpensTheMonitorFromTheMainWindow()
    {
        BusFixture f;
        f.window.show();
        pressF12(f.window);
        QVERIFY(monitorShown(*launcher));
        QCOMPARE(launcher->monitor()->windowTitle(), QStringLiteral("通讯监视"));
        QVERIFY(!launcher->monitor()->parentWidget());
        // Every other key is the window's.
        QLineEdit *rate = f.get<QComboBox>("Combo_Baud")->lineEdit();
        rate->clear();
        QTest::keyClicks(rate, QStringLiteral("4800"));
        QCOMPARE(rate->text(), QStringLiteral("4800"));
    }

    // A panel open window-modal over the main window (which blocks it), the instructions
    // window (modal to the whole tool), the demo's bus window.
    void f12AndTheMenuOpenItFromEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byMenu");
        for (const char *window : {"panel", "instructions", "bus window"}) {
            QTest::addRow("%s, F12", window) << QString::fromLatin1(window) << false;
            QTest::addRow("%s, menu", window) << QString::fromLatin1(window) << true;
        }
    }

    void f12AndTheMenuOpenItFromEveryWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, byMenu);
        BusFixture f;
        BusWindow busWindow(f.bus);
        QWidget *target = nullptr;
        if (window == "panel") {
            PanelBase *panel = openPanel(f);
            QVERIFY(panel);
            QCOMPARE(panel->windowModality(), Qt::WindowModal);
            target = panel;
        } else if (window == "instructions") {
            f.window.show();
            f.button("Command_About")->click();
            target = f.window.findChild<AboutWindow *>();
            QVERIFY(target);
        } else {
            f.window.show();
            busWindow.show();
            target = &busWindow;
        }
        if (byMenu) {
            rightClick(*target);
            QMenu *menu = monitorMenu();
            QVERIFY(menu);
            QVERIFY(!monitorShown(*launcher));
            menu->actions().first()->trigger();
        } else {
            pressF12(*target);
        }
        QVERIFY(monitorShown(*launcher));
        QVERIFY(launcher->monitor()->isWindow());
        QVERIFY(!launcher->monitor()->parentWidget());
    }

    // There it brings the monitor forward; its menu offers nothing (below).
    void f12InTheMonitorItself()
    {
        launcher->openMonitor();
        TrafficMonitor &monitor = *launcher->monitor();
        const QList<QAction *> entries = monitor.actions();
        QCOMPARE(entries.size(), 1);
        QSignalSpy fired(entries.first(), &QAction::triggered);
        pressF12(monitor);
        QCOMPARE(fired.size(), 1);
        QVERIFY(monitorShown(*launcher));
    }

    void menuWhereAWindowHasNoneOfItsOwn_data()
    {
        QTest::addColumn<QString>("target"); // a control of the main window, or the window itself
        QTest::addColumn<bool>("offered");
        QTest::newRow("background") << QString() << true;
        QTest::newRow("button") << "Command_Exit" << true;
        QTest::newRow("results grid") << "MSFlexGrid" << true;
        QTest::newRow("combo box") << "Combo_Baud" << false;
    }

    void menuWhereAWindowHasNoneOfItsOwn()
    {
        QFETCH(QString, target);
        QFETCH(bool, offered);
        BusFixture f;
        f.window.show();
        QWidget *widget = &f.window;
        if (!target.isEmpty()) {
            widget = f.window.findChild<QWidget *>(target);
            QVERIFY(widget);
            // An editable combo box's menu is its text box's.
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                widget = combo->lineEdit();
        }
        // A control's event travels up to the window as a real click's does.
        QApplication::sendEvent(widget, std::make_unique<QContextMenuEvent>(QContextMenuEvent::Mouse, QPoint(2, 2)).get());
        QMenu *menu = monitorMenu();
        QCOMPARE(menu != nullptr, offered);
        if (menu)
            menu->close();
        QVERIFY(!monitorShown(*launcher));
    }

    void noMenuInTheMonitorItself()
    {
        launcher->openMonitor();
        rightClick(*launcher->monitor());
        QVERIFY(!monitorMenu());
    }

    void monitorStaysUsableBesideAPanel()
    {
        BusFixture f;
        PanelBase *panel = openPanel(f);
        QVERIFY(panel);
        pressF12(*panel);
        TrafficMonitor &monitor = *launcher->monitor();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));

        // Clicks as the window system delivers them, where a modal panel blocks the main window.
        const auto clickThroughTheWindow = [](QWidget &window, const QString &name) {
            auto *button = window.findChild<QAbstractButton *>(name);
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
            return clicked.size();
        };
        QCOMPARE(clickThroughTheWindow(f.window, QStringLiteral("Command_About")), 0);
        QCOMPARE(clickThroughTheWindow(monitor, QStringLiteral("Command_Pause")), 1);
        QVERIFY(monitor.model().paused());
    }

    void followsTheLineIntoAndOutOfAPanel()
    {
        BusFixture f;
        launcher->openMonitor();
        PanelBase *panel = openPanel(f);
        QVERIFY(panel);
        f.prompt.answer = true;
        panel->findChild<QPushButton *>("Command_Data_Read")->click();
        QMetaObject::invokeMethod(panel->findChild<QTimer *>("Timer"), "timeout");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        panel->findChild<QPushButton *>("Command_Exit")->click();

        TrafficModel &rows = launcher->monitor()->model();
        rows.showIncoming();
        QStringList seen;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto cell = [&](int column) { return rows.index(r, column).data().toString(); };
            seen << QStringLiteral("%1 %2 %3")
                        .arg(cell(TrafficModel::PortColumn), cell(TrafficModel::DirectionColumn),
                             cell(TrafficModel::VerdictColumn).isEmpty() ? cell(TrafficModel::SummaryColumn)
                                                                         : cell(TrafficModel::VerdictColumn));
        }
        QCOMPARE(seen, QStringList({
                           "COM1 (虚拟总线) 发送 地址 1，读保持寄存器 0～15（16 个）", // the main window's search
                           "COM1 (虚拟总线) 接收 CRC 正确",
                           "COM1 (虚拟总线) 发送 地址 1，读离散输入 0～15（16 个）", // the panel's poll
                           "COM1 (虚拟总线) 接收 CRC 正确",
                       }));
    }

private:
    FakePrompt prompt;
    std::unique_ptr<MonitorLauncher> launcher;
};

QTEST_MAIN(TestMonitorLauncher)
#include "test_monitorlauncher.moc"
