// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the demo on the screen the test runs on (a laptop's 1366×768, an office
// 1280×1024, a netbook's 1024×600): side by side, clear of each other where there is room,
// and every tool window whole on the screen.

#include "tests/e2e/busfixture.h"
#include "tests/support/screens.h"

#include "app/demo/buswindow.h"
#include "console/consolelauncher.h"
#include "monitor/monitorlauncher.h"
#include "panels/frame/panelcontext.h"
#include "search/paneltable.h"
#include "sim/modulespec.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Whether area has a free place of size beside avoid: left, right, above or below it.
bool roomBeside(const QRect &area, const QRect &avoid, const QSize &size)
{
    return avoid.left() - area.left() >= size.width() || area.right() - avoid.right() >= size.width()
           || avoid.top() - area.top() >= size.height() || area.bottom() - avoid.bottom() >= size.height();
}

// The screen as the user sees it: each window drawn where it stands, the later ones over the
// earlier.
void saveDesktop(const QString &name, const QList<QWidget *> &windows)
{
    const QRect area = availableArea();
    QImage desktop(area.size(), QImage::Format_RGB32);
    desktop.fill(QColor(58, 110, 165));
    QPainter painter(&desktop);
    for (QWidget *window : windows) {
        const QRect frame = window->frameGeometry().translated(-area.topLeft());
        painter.fillRect(frame, QColor(40, 40, 40));
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    }
    painter.end();
    QVERIFY(desktop.save(screenFile(name)));
}

QString screenName()
{
    const QSize size = availableArea().size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class TestWindowsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useToolFont();
        // The screen the registration asked for: a test on another would prove nothing of it.
        const QString wanted = qEnvironmentVariable("QLIX_SCREEN");
        QVERIFY2(!wanted.isEmpty(), "QLIX_SCREEN names the screen of the configuration file");
        QCOMPARE(screenName(), wanted);
    }

    // The demo opens its bus window beside the main window; a panel opened from the main
    // window leaves the bus window's rows in sight where the screen has room for it.
    void demoWindowsClearOfEachOther()
    {
        BusFixture f;
        f.bus.addModules(demoModules());
        f.window.show();
        BusWindow busWindow(f.bus);
        busWindow.show();
        busWindow.placeBeside(f.window);
        const QRect area = availableArea();
        const QRect bus = busWindow.frameGeometry();
        QVERIFY(area.contains(f.window.frameGeometry()));
        QVERIFY(area.contains(bus));
        QVERIFY2(!bus.intersects(f.window.frameGeometry()), qPrintable(screenName()));

        // One centred on the screen, found and opened as a user does, and one centred on the
        // main window.
        QPointer<PanelBase> inputs = f.openPanelOf(1);
        QVERIFY(inputs);
        QCOMPARE(inputs->model().code, QStringLiteral("2117"));
        ModuleSelection selection{1, 1, 9600};
        QPointer<PanelBase> rtd = PanelTable::create(2427, PanelContext{selection, f.ports, f.prompt, &f.window});
        rtd->open();
        for (PanelBase *panel : {inputs.data(), rtd.data()}) {
            const QRect frame = panel->frameGeometry();
            QVERIFY(area.contains(frame));
            if (roomBeside(area, bus, frame.size()))
                QVERIFY2(!frame.intersects(bus), qPrintable(QStringLiteral("%1: %2,%3 %4x%5 over %6,%7 %8x%9").arg(panel->model().code).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).arg(bus.x()).arg(bus.y()).arg(bus.width()).arg(bus.height())));
        }
        saveDesktop(QStringLiteral("desktop-%1-demo").arg(screenName()), {&f.window, &busWindow, inputs, rtd});
        delete rtd.data();
        delete inputs.data();
    }

    // The trend and every tool window, as their entries open them, whole on the screen.
    void toolWindowsWholeOnTheScreen()
    {
        BusFixture f;
        f.bus.addModules(demoModules());
        f.window.show();
        MonitorLauncher monitor(f.prompt);
        ConsoleLauncher console(f.ports, f.prompt);
        monitor.openMonitor();
        console.openConsole(QStringLiteral("COM1"), QStringLiteral("9600"));
        QPointer<PanelBase> panel = f.openPanelOf(6); // the 2412
        QVERIFY(panel);
        for (QAction *action : panel->actions()) {
            if (action->shortcut() == QKeySequence(Qt::Key_F11))
                action->trigger();
        }
        for (const char *entry : {"menuInstructions", "menuAbout"})
            f.window.findChild<QAction *>(QString::fromLatin1(entry))->trigger();

        QList<QWidget *> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !qobject_cast<QMenu *>(window))
                windows << window;
        }
        QCOMPARE(windows.size(), 7); // main window, monitor, console, panel, trend, instructions, about
        const QRect area = availableArea();
        for (const QWidget *window : std::as_const(windows))
            QVERIFY2(area.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4×%5")
                                    .arg(window->windowTitle())
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())));
        // The largest drawn first, so that each shows where it stands.
        std::sort(windows.begin(), windows.end(), [](const QWidget *a, const QWidget *b) {
            return a->width() * a->height() > b->width() * b->height();
        });
        saveDesktop(QStringLiteral("desktop-%1-tools").arg(screenName()), windows);
        delete panel.data();
    }
};

QTEST_MAIN(TestWindowsOnScreen)
#include "test_windowsonscreen.moc"
