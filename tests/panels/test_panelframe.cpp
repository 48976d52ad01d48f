// SPDX-License-Identifier: GPL-3.0-or-later
// The frame every panel shares: window, port set-up, reading toggle, exit, port failures.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/openmodel.h"
#include "tests/support/screens.h"
#include "tests/support/windowkeys.h"

#include "kit/windowentries.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>



namespace {

// Opens panels against a fake port and a fake prompt, clicks their buttons by object name, and
// checks window flags, port set-up, the reading toggle, the ways of closing and the error
// messages. Each test builds its own PanelFixture and sets the selection or main window before
// opening, since a panel takes these up as it opens. Polling is stepped by hand with tick() and
// replyTimePassed(), and the port's recorded writes and open calls show what the panel did. Tests
// that wait for a closed panel's deletion hold it in a QPointer and call finishClosing() first.
const QString Read = QStringLiteral("读    取");
// The padding spaces belong to the caption: captions are compared whole, so other spacing fails
// the test.
const QString Stop = QStringLiteral("停    止");
const QString ExitQuestion = QStringLiteral("确定退出测试吗？");

// The actions of the menu a right click on the panel's background opens.
QList<QAction *> backgroundMenu(QWidget &panel)
{
    emit panel.customContextMenuRequested(QPoint(2, 2));
    QMenu *menu = panel.findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    if (!menu)
        return {};
    const QList<QAction *> actions = menu->actions();
    delete menu;
    return actions;
}

// The titles of the menu bar's menus, and their actions as the bar shows them when opened.
QStringList menuTitles(const QMenuBar &bar)
{
    QStringList titles;
    for (const QAction *menu : bar.actions())
        titles << menu->text();
    return titles;
}

QList<QAction *> menuBarActions(const QMenuBar &bar)
{
    QList<QAction *> actions;
    for (const QAction *title : bar.actions()) {
        QMenu *menu = title->menu();
        emit menu->aboutToShow();
        actions << menu->actions();
    }
    return actions;
}

// The panel must own a button of this object name, because the result of the lookup is used at
// once.
QString toggleText(const QWidget &panel)
{
    return panel.findChild<QPushButton *>(QStringLiteral("Command_Data_Read"))->text();
}

} // namespace

class TestPanelFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the font is set before a panel is built
    // and measured.
    void initTestCase() { useToolFont(); }

    void windowFrame_data();
    void windowFrame();
    void menuBarHoldsTheBackgroundMenu_data();
    void menuBarHoldsTheBackgroundMenu();
    void menusAsTheBarOpensThem();
    void aKeyOfTheMenuBarFiresOnce();
    void portSetUp_data();
    void portSetUp();
    void readingToggleTwiceLeavesPortClosed();
    void tickPollsWhileReading();
    void exitCancelKeepsReading();
    void exitOkClosesPortAndPanel();
    void escapeAndWindowCloseAsk();
    void closeBoxClosesWithoutAsking();
    void secondOpeningUsesNewRate();
    void portFailingToOpenReportsOnceAndStopsReading();
    void portLostWhileReadingReportsOnce();
    void oneMessagePerPress();
    void loadFollowsModelRow_data();
    void loadFollowsModelRow();
    void firstShownCentred_data();
    void firstShownCentred();
    void exitWithoutQuestion();
};

// Of these three models 2246 alone has a close box, and closeBoxClosesWithoutAsking() shows that
// closing it asks nothing.
void TestPanelFrame::windowFrame_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("2117") << "2117" << "QLIX2117RM(Modbus协议)" << false;
    QTest::newRow("2238") << "2238" << "QLIX2238RM(Modbus协议)" << false;
    QTest::newRow("2246") << "2246" << "QLIX2246RM(Modbus协议)" << true;
}

void TestPanelFrame::windowFrame()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(bool, closeBox);
    PanelFixture f;
    PanelBase *panel = openModel(f, code);

    QCOMPARE(panel->windowTitle(), caption);
    checkFormBelowMenuBar(*panel, QSize(661, 309));
    QCOMPARE(panel->minimumSize(), panel->maximumSize());
    const Qt::WindowFlags flags = panel->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), closeBox);
    QCOMPARE(panel->windowModality(), Qt::WindowModal);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_Exit"))->text(), QStringLiteral("退    出"));
}

void TestPanelFrame::menuBarHoldsTheBackgroundMenu_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QSize>("formSize");
    QTest::addColumn<QStringList>("menus");
    const QStringList reading{"读数", "工具"};
    const QStringList writing{"工具"};
    const QSize standard(661, 309);
    QTest::newRow("2117") << "2117" << standard << reading;
    QTest::newRow("2238") << "2238" << standard << writing;
    QTest::newRow("2239") << "2239" << standard << writing;
    QTest::newRow("2246") << "2246" << standard << writing;
    QTest::newRow("2371") << "2371" << standard << reading;
    QTest::newRow("2412") << "2412" << standard << reading;
    QTest::newRow("2418") << "2418" << QSize(663, 349) << reading;
    QTest::newRow("2424") << "2424" << QSize(663, 343) << reading;
    QTest::newRow("2427") << "2427" << standard << reading;
    QTest::newRow("2533") << "2533" << standard << writing;
    QTest::newRow("2961") << "2961" << standard << reading;
    QTest::newRow("2974") << "2974" << standard << reading;
}

// Every panel's menu bar, above a form of the row's size, holds the very actions of its
// background menu: the panel's own entries under 读数 where it reads, the tool's under 工具,
// each with its key.
void TestPanelFrame::menuBarHoldsTheBackgroundMenu()
{
    QFETCH(QString, code);
    QFETCH(QSize, formSize);
    QFETCH(QStringList, menus);
    QObject tools;
    WindowEntries::add(tools, {QStringLiteral("寄存器读写"), Qt::Key_F10, [] {}});
    WindowEntries::add(tools, {QStringLiteral("通讯监视"), Qt::Key_F12, [] {}});
    PanelFixture f;
    PanelBase *panel = openModel(f, code);

    checkFormBelowMenuBar(*panel, formSize);
    const auto *bar = panel->findChild<QMenuBar *>(QStringLiteral("MenuBar"));
    QCOMPARE(menuTitles(*bar), menus);
    const QList<QAction *> inBar = menuBarActions(*bar);
    const QList<QAction *> inMenu = backgroundMenu(*panel);
    QCOMPARE(QSet<QAction *>(inBar.begin(), inBar.end()), QSet<QAction *>(inMenu.begin(), inMenu.end()));
    QCOMPARE(inBar.size(), inMenu.size());
    QStringList texts;
    for (const QAction *action : inBar)
        texts << action->text();
    QStringList expected;
    if (menus.size() == 2)
        expected << "显示通讯状态" << "开始记录… (Ctrl+R)" << "趋势 (F11)";
    expected << "寄存器读写 (F10)" << "通讯监视 (F12)";
    QCOMPARE(texts, expected);
    saveScreen(*panel, QStringLiteral("panel-%1-menubar").arg(code));
}

// The menus as the bar opens them: each entry with its key named once.
void TestPanelFrame::menusAsTheBarOpensThem()
{
    QObject tools;
    WindowEntries::add(tools, {QStringLiteral("通讯监视"), Qt::Key_F12, [] {}});
    PanelFixture f;
    PanelBase *panel = openModel(f, QStringLiteral("2412"));
    auto *bar = panel->findChild<QMenuBar *>(QStringLiteral("MenuBar"));
    for (QAction *title : bar->actions()) {
        bar->setActiveAction(title);
        QMenu *menu = title->menu();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(saveScreen(*menu, QStringLiteral("panel-2412-menu-%1").arg(menu->objectName())));
        menu->close();
    }
}

// The key of an entry the menu bar shows fires once, from the panel.
void TestPanelFrame::aKeyOfTheMenuBarFiresOnce()
{
    PanelFixture f;
    PanelBase *panel = openModel(f, QStringLiteral("2412"));
    pressIn(*panel, QKeySequence(Qt::CTRL | Qt::Key_R));
    QCOMPARE(f.prompt.suggestedPaths.size(), 1); // one file dialog: the recording's
}

// The same rate gives different periods by model: at 1200 the 2117 polls every 500 ms and the 2238
// every 200 ms. Both get faster by 9600, to 200 and 100 ms, so a period taken from the wrong model
// or rate fails a row.
void TestPanelFrame::portSetUp_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("period");
    QTest::newRow("2117 at 1200") << "2117" << "1200" << 500;
    QTest::newRow("2117 at 2400") << "2117" << "2400" << 500;
    QTest::newRow("2117 at 9600") << "2117" << "9600" << 200;
    QTest::newRow("2238 at 1200") << "2238" << "1200" << 200;
    QTest::newRow("2238 at 9600") << "2238" << "9600" << 100;
    QTest::newRow("2238 at 28800") << "2238" << "28800" << 100;
    QTest::newRow("2246 at 2400") << "2246" << "2400" << 500;
    QTest::newRow("2246 at 115200") << "2246" << "115200" << 200;
}

void TestPanelFrame::portSetUp()
{
    QFETCH(QString, code);
    QFETCH(QString, rate);
    QFETCH(int, period);
    PanelFixture f;
    f.selection = {3, 1, rate.toInt()};
    PanelBase *panel = openModel(f, code);

    const FakeCommPort &port = f.port();
    QCOMPARE(timerOf(*panel).interval(), period);
    QVERIFY(!timerOf(*panel).isActive());
    QCOMPARE(port.settings(), rate + QStringLiteral(",n,8,1"));
    QCOMPARE(port.commPort(), 3);
    QCOMPARE(port.inputMode(), 1);
    QCOMPARE(port.inBufferSize(), 512);
    QCOMPARE(port.outBufferSize(), 512);
    QVERIFY(!port.portOpen()); // the frame itself never opens the port
    QVERIFY(port.openCalls.isEmpty());
}

void TestPanelFrame::readingToggleTwiceLeavesPortClosed()
{
    PanelFixture f;
    auto *panel = f.open<DigitalInputPanel>();
    // The spy has to exist before the first click, or the signal for the start would be lost and
    // the count below would be 1.
    QSignalSpy reading(panel, &PanelBase::readingChanged);
    QCOMPARE(toggleText(*panel), Read);

    click(*panel, QStringLiteral("Command_Data_Read"));
    QCOMPARE(toggleText(*panel), Stop);
    QVERIFY(f.port().portOpen());
    QVERIFY(timerOf(*panel).isActive());

    click(*panel, QStringLiteral("Command_Data_Read"));
    QCOMPARE(toggleText(*panel), Read);
    QVERIFY(!f.port().portOpen());
    QVERIFY(!timerOf(*panel).isActive());
    // The sequence of calls is compared, not just the final state: an open or close recorded
    // beyond these two would fail even with the port closed at the end.
    QCOMPARE(f.port().openCalls, (QList<bool>{true, false}));
    QCOMPARE(reading.size(), 2);
    // The signal carries the new state, so a start gives true and a stop gives false.
    QCOMPARE(reading.at(0).at(0).toBool(), true);
    QCOMPARE(reading.at(1).at(0).toBool(), false);
}

void TestPanelFrame::tickPollsWhileReading()
{
    PanelFixture f;
    f.selection.address = 7;
    auto *panel = f.open<ProbePanel>(QStringLiteral("2412"));
    click(*panel, QStringLiteral("Command_Get_Data"));
    tick(*panel);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), hex("07 04 00 00 00 08 F1 AA"));
}

void TestPanelFrame::exitCancelKeepsReading()
{
    PanelFixture f;
    // The prompt answers by itself from this value, so it must be set before the click that asks.
    f.prompt.answer = false;
    auto *panel = f.open<DigitalInputPanel>();
    click(*panel, QStringLiteral("Command_Data_Read"));

    click(*panel, QStringLiteral("Command_Exit"));
    QCOMPARE(f.prompt.questions, QStringList{ExitQuestion});
    QVERIFY(panel->isVisible());
    QCOMPARE(toggleText(*panel), Stop);
    QVERIFY(timerOf(*panel).isActive());
    QVERIFY(f.port().portOpen());
    // A tick after the refusal shows that polling really goes on: the request is for device 1,
    // function 02, sixteen inputs (hex 10) from address 0.
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 02 00 00 00 10 79 C6"));
}

void TestPanelFrame::exitOkClosesPortAndPanel()
{
    PanelFixture f;
    // No prompt answer is set here, so the fixture's own default has to be consent. The QPointer
    // turns null once the panel is deleted.
    QPointer<DigitalInputPanel> panel = f.open<DigitalInputPanel>();
    QSignalSpy closed(panel.data(), &PanelBase::panelClosed);
    click(*panel, QStringLiteral("Command_Data_Read"));

    click(*panel, QStringLiteral("Command_Exit"));
    QCOMPARE(f.prompt.questions, QStringList{ExitQuestion});
    QCOMPARE(closed.size(), 1);
    // The panel is closed but not yet deleted here, so it can still be asked. After
    // finishClosing() only the QPointer itself may be used.
    QVERIFY(!panel->isVisible());
    QVERIFY(!timerOf(*panel).isActive());
    QVERIFY(!f.port().portOpen());
    finishClosing();
    QVERIFY(panel.isNull());
}

void TestPanelFrame::escapeAndWindowCloseAsk()
{
    PanelFixture f;
    f.prompt.answer = false;
    auto *panel = f.open<DigitalInputPanel>();
    click(*panel, QStringLiteral("Command_Data_Read"));

    // Escape and close() are separate ways out that lead to the same question, hence two entries
    // in the list below.
    QTest::keyClick(panel, Qt::Key_Escape);
    panel->close(); // the window manager's close: the panel has no close box of its own
    QCOMPARE(f.prompt.questions, (QStringList{ExitQuestion, ExitQuestion}));
    QVERIFY(panel->isVisible());
    QVERIFY(timerOf(*panel).isActive());
    QVERIFY(f.port().portOpen());

    // The same panel is used again: two refusals must not keep a later consent from closing it.
    f.prompt.answer = true;
    QTest::keyClick(panel, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(!f.port().portOpen());
}

void TestPanelFrame::closeBoxClosesWithoutAsking()
{
    PanelFixture f;
    f.prompt.answer = false;
    QPointer<PanelBase> panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2246);
    QSignalSpy closed(panel.data(), &PanelBase::panelClosed);
    click(*panel, QStringLiteral("Command_DO0"));
    QPointer<FakeCommPort> port = &f.port();

    panel->close();
    QCOMPARE(closed.size(), 0); // the write's echo first
    settle();
    QVERIFY(f.prompt.questions.isEmpty());
    QCOMPARE(closed.size(), 1);
    QVERIFY(port.isNull() || !port->portOpen());
    finishClosing();
    QVERIFY(panel.isNull());
}

void TestPanelFrame::secondOpeningUsesNewRate()
{
    PanelFixture f;
    f.selection.baud = 1200;
    auto *first = f.open<DigitalInputPanel>();
    QCOMPARE(timerOf(*first).interval(), 500);
    click(*first, QStringLiteral("Command_Exit"));
    finishClosing();

    f.selection.baud = 9600;
    auto *second = f.open<DigitalInputPanel>();
    QCOMPARE(timerOf(*second).interval(), 200);
    QCOMPARE(toggleText(*second), Read);
    click(*second, QStringLiteral("Command_Data_Read"));
    tick(*second);
    QCOMPARE(f.port().writes.size(), 1);
    QCOMPARE(f.port().writes.last().settings, QStringLiteral("9600,n,8,1"));
}

void TestPanelFrame::portFailingToOpenReportsOnceAndStopsReading()
{
    PanelFixture f;
    auto *panel = f.open<DigitalInputPanel>();
    click(*panel, QStringLiteral("Command_Data_Read"));
    tick(*panel);
    // A rate write closes the port under the reading; by the next tick the adapter is gone.
    f.prompt.answer = false;
    replyTimePassed(*panel);
    click(*panel, QStringLiteral("Command1"));
    settle(); // its echo
    QVERIFY(!f.port().portOpen());
    f.port().refuseOpen = QStringLiteral("no such device");

    replyTimePassed(*panel); // the silence after the echo
    tick(*panel);
    QCoreApplication::processEvents();
    QCOMPARE(f.prompt.errors.size(), 1);
    QVERIFY(f.prompt.errors.first().contains(QStringLiteral("COM1")));
    QVERIFY(f.prompt.errors.first().contains(QStringLiteral("no such device")));
    QCOMPARE(toggleText(*panel), Read);
    QVERIFY(!timerOf(*panel).isActive());
    QCOMPARE(f.port().writes.size(), 2); // the first poll and the rate write, nothing after

    // The panel stays usable: once the port is back, reading starts again.
    f.port().refuseOpen.clear();
    click(*panel, QStringLiteral("Command_Data_Read"));
    QVERIFY(timerOf(*panel).isActive());
    QCOMPARE(f.prompt.errors.size(), 1);
}

void TestPanelFrame::portLostWhileReadingReportsOnce()
{
    PanelFixture f;
    // Set on f.ports, before the panel has its port; once the panel is open, the refusal is lifted
    // on f.port() itself.
    f.ports.refuseOpen = QStringLiteral("permission denied");
    auto *panel = f.open<DigitalInputPanel>();
    click(*panel, QStringLiteral("Command_Data_Read"));
    QCOMPARE(f.prompt.errors.size(), 1);
    QCOMPARE(toggleText(*panel), Read);
    QVERIFY(!timerOf(*panel).isActive());
    QCoreApplication::processEvents();

    f.port().refuseOpen.clear();
    click(*panel, QStringLiteral("Command_Data_Read"));
    // No tick follows: the loss is reported when it happens and does not wait for the next poll to
    // fail.
    f.port().unplug(QStringLiteral("adapter removed"));
    QCoreApplication::processEvents();
    // The count runs over the whole test: one message for the refused open and one for the
    // unplugging.
    QCOMPARE(f.prompt.errors.size(), 2);
    QVERIFY(f.prompt.errors.last().contains(QStringLiteral("adapter removed")));
    QCOMPARE(toggleText(*panel), Read);
    QVERIFY(!timerOf(*panel).isActive());
}

void TestPanelFrame::oneMessagePerPress()
{
    PanelFixture f;
    f.ports.refuseOpen = QStringLiteral("in use");
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    click(*panel, QStringLiteral("Command_DO0")); // the open fails, and so the write behind it
    QCOMPARE(f.prompt.errors.size(), 1);
    // The event loop runs between the presses. The second press must then report again: the limit
    // of one message holds for a press, not for the life of the panel.
    QCoreApplication::processEvents();
    click(*panel, QStringLiteral("Command_DO0"));
    QCOMPARE(f.prompt.errors.size(), 2);
    QVERIFY(f.port().writes.isEmpty());
    // A press whose write never went out leaves the caption as it was: the next press is
    // still the same action.
    QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_DO0"))->text(), QStringLiteral("ON"));
    QVERIFY(panel->isVisible());
}

void TestPanelFrame::loadFollowsModelRow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("period");
    // How many boxes are disabled, counted from Text_Ch0.
    QTest::addColumn<int>("disabledBoxes");
    QTest::addColumn<bool>("readsAtLoad");
    QTest::newRow("2412 at 9600") << "2412" << "9600" << "9600,n,8,1" << 100 << 8 << false;
    QTest::newRow("2412 at 28800") << "2412" << "28800" << "28800,n,8,1" << 100 << 8 << false;
    QTest::newRow("2418 at 2400") << "2418" << "2400" << "2400,n,8,1" << 500 << 0 << true;
    QTest::newRow("2424 at 9600") << "2424" << "9600" << "9600,n,8,1" << 500 << 8 << true;
    QTest::newRow("2424 at 1200") << "2424" << "1200" << "1200,n,8,1" << 500 << 8 << true;
    // 28800 is not a rate of this module: the port keeps its settings and the timer its period.
    QTest::newRow("2424 at 28800") << "2424" << "28800" << "9600,n,8,1" << 500 << 8 << true;
    // Falls back in the same way, but with the period of its own model. The accepted rates differ
    // too: 28800 is taken by the 2412 above and not by the 2424.
    QTest::newRow("2412 at 14400") << "2412" << "14400" << "9600,n,8,1" << 100 << 8 << false;
    QTest::newRow("2533 at 19200") << "2533" << "19200" << "19200,n,8,1" << 100 << 0 << true;
    QTest::newRow("2961 at 1200") << "2961" << "1200" << "1200,n,8,1" << 200 << 7 << false;
    QTest::newRow("2974 at 57600") << "2974" << "57600" << "57600,n,8,1" << 100 << 9 << false;
}

void TestPanelFrame::loadFollowsModelRow()
{
    QFETCH(QString, code);
    QFETCH(QString, rate);
    QFETCH(QString, settings);
    QFETCH(int, period);
    QFETCH(int, disabledBoxes);
    QFETCH(bool, readsAtLoad);
    PanelFixture f;
    f.selection.baud = rate.toInt();
    auto *panel = f.open<ProbePanel>(code);

    QCOMPARE(f.port().settings(), settings);
    QCOMPARE(timerOf(*panel).interval(), period);
    QVERIFY(!timerOf(*panel).isActive());
    for (int i = 0; i < 9; ++i)
        QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(i))->isEnabled(), i >= disabledBoxes);
    QCOMPARE(panel->loadReads, readsAtLoad ? 1 : 0);
    // The load-time read opens the port and leaves it open; otherwise it stays closed.
    QCOMPARE(f.port().portOpen(), readsAtLoad);
    QCOMPARE(f.port().writes.size(), readsAtLoad ? 1 : 0);
}

void TestPanelFrame::firstShownCentred_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("onMainWindow");
    QTest::newRow("2117 on the screen") << "2117" << false;
    QTest::newRow("2412 on the screen") << "2412" << false;
    QTest::newRow("2427 on the main window") << "2427" << true;
    QTest::newRow("2961 on the main window") << "2961" << true;
}

void TestPanelFrame::firstShownCentred()
{
    QFETCH(QString, code);
    QFETCH(bool, onMainWindow);
    QWidget mainWindow;
    // Placed near the top left corner, away from the middle of the screen, so that the two ways of
    // centring give different places.
    mainWindow.setGeometry(40, 30, 661, 431);
    mainWindow.show();
    PanelFixture f;
    f.mainWindow = &mainWindow;
    auto *panel = f.open<ProbePanel>(code);

    const QRect screenArea = panel->screen()->availableGeometry();
    // Checks the test's own ground: with the centres close together, the last check could not tell
    // them apart. Without a border the main window's centre is (370, 245); on a 1920 × 1080 area
    // centred at (959, 539) the distance is 589 + 294 = 883.
    QVERIFY((mainWindow.frameGeometry().center() - screenArea.center()).manhattanLength() > 100);
    const QRect area = onMainWindow ? mainWindow.frameGeometry() : screenArea;
    // Within the width of the window border, which is not known before the first show.
    QVERIFY((panel->frameGeometry().center() - area.center()).manhattanLength() <= 4);
}

void TestPanelFrame::exitWithoutQuestion()
{
    PanelFixture f;
    QPointer<ProbePanel> panel = f.open<ProbePanel>(QStringLiteral("2418"));
    // This model reads as it loads, so its port is open before a click and the exit has something
    // to close.
    QVERIFY(f.port().portOpen());
    click(*panel, QStringLiteral("Command_Exit"));
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(!f.port().portOpen());
    finishClosing();
    QVERIFY(panel.isNull());
}

QTEST_MAIN(TestPanelFrame)
#include "test_panelframe.moc"
