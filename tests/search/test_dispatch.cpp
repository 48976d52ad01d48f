// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/digital/digitalinputpanel.h"
#include "panels/digital/digitaliopanel.h"
#include "panels/digital/digitaloutputpanel.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "search/searchrun.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A main window whose search listed one module, then was paused. The module answered its
// address's query with model in its identification registers, or the search reported it
// with the grid text shown, which no answer can produce.
struct Listed {
    // The window is built from ports and prompt, so both are declared before it. Members are
    // destroyed in reverse order, which takes the window down while the two fakes still exist.
    FakePortFactory ports;
    FakePrompt prompt;
    MainWindow window{ports, prompt};
    // Initialized from window.port(), so it must stay below window. The cast is unchecked and
    // relies on the factory handing out FakeCommPort objects.
    FakeCommPort *mainPort = static_cast<FakeCommPort *>(&window.port());

    Listed(quint8 address, const QByteArray &model, quint8 rateByte, const QString &shown = {})
    {
        window.findChild<QComboBox *>("Combo_Comm")->setCurrentText("COM4");
        window.findChild<QPushButton *>("Command_Open")->click();
        window.findChild<QPushButton *>("Command_Type")->click();
        for (int query = 1; query <= address; ++query)
            window.onTick();
        if (shown.isEmpty())
            mainPort->deliver(searchReply(address, model, rateByte));
        else
            emit window.findChild<SearchRun *>()->moduleFound({0, shown, address, 9600}); // none of the twelve
        QTest::qWait(0);
        window.findChild<QPushButton *>("Command_Stop")->click();
    }
    ~Listed()
    {
        delete window.openPanel();
    }
    void test(int row)
    {
        window.pickRow(row);
        window.findChild<QPushButton *>("Command_Test")->click();
    }
};

} // namespace

class TestDispatch : public QObject
{
    Q_OBJECT

private slots:
    // The caption drops the hyphen and adds an M: QLIX-2117R becomes QLIX2117RM. Three models
    // share DigitalOutputPanel, so only the caption tells their panels apart.
    void opensThePanelOfTheModel_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::newRow("2117") << QByteArray("QLIX-2117R") << "DigitalInputPanel" << "QLIX2117RM(Modbus协议)";
        QTest::newRow("2238") << QByteArray("QLIX-2238R") << "DigitalOutputPanel" << "QLIX2238RM(Modbus协议)";
        QTest::newRow("2239") << QByteArray("QLIX-2239R") << "DigitalOutputPanel" << "QLIX2239RM(Modbus协议)";
        QTest::newRow("2246") << QByteArray("QLIX-2246R") << "DigitalOutputPanel" << "QLIX2246RM(Modbus协议)";
        QTest::newRow("2371") << QByteArray("QLIX-2371R") << "DigitalIoPanel" << "QLIX2371RM(Modbus协议)";
        QTest::newRow("2412") << QByteArray("QLIX-2412R") << "VoltageInputPanel" << "QLIX2412RM(Modbus协议)";
        QTest::newRow("2418") << QByteArray("QLIX-2418R") << "RangedVoltageInputPanel" << "QLIX2418RM(Modbus协议)";
        QTest::newRow("2424") << QByteArray("QLIX-2424R") << "ThermocouplePanel" << "QLIX2424RM(Modbus协议)";
        QTest::newRow("2427") << QByteArray("QLIX-2427R") << "RtdPanel" << "QLIX2427RM(Modbus协议)";
        QTest::newRow("2533") << QByteArray("QLIX-2533R") << "AnalogOutputPanel" << "QLIX2533RM(Modbus协议)";
        QTest::newRow("2961") << QByteArray("QLIX-2961R") << "FrequencyPanel" << "QLIX2961RM(Modbus协议)";
        QTest::newRow("2974") << QByteArray("QLIX-2974R") << "CounterPanel" << "QLIX2974RM(Modbus协议)";
    }

    void opensThePanelOfTheModel()
    {
        QFETCH(QByteArray, model);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        Listed l(7, model, 32); // address 7 at 19200
        l.test(1);
        QCOMPARE(l.window.selection().address, 7);
        QCOMPARE(l.window.selection().baud, 19200);
        QVERIFY(!l.mainPort->portOpen());

        PanelBase *panel = l.window.openPanel();
        QVERIFY(panel);
        QCOMPARE(QString::fromLatin1(panel->metaObject()->className()), className);
        QCOMPARE(panel->windowTitle(), caption);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->windowModality(), Qt::WindowModal);

        // The panel's own port, set from the row: port 4 at 19200.
        auto *panelPort = l.ports.last();
        QVERIFY(panelPort != l.mainPort);
        QCOMPARE(panelPort->commPort(), 4);
        QCOMPARE(panelPort->settings(), QStringLiteral("19200,n,8,1"));

        // Every request goes to the row's address: the load-time read, a poll, or an output.
        const QString &toggle = panel->model().readingToggle;
        if (panelPort->writes.isEmpty() && toggle.isEmpty())
            panel->findChild<QPushButton *>("Command_DO0")->click();
        if (panelPort->writes.isEmpty()) {
            panel->findChild<QPushButton *>(toggle)->click();
            QMetaObject::invokeMethod(panel->findChild<QTimer *>("Timer"), "timeout");
        }
        QVERIFY(!panelPort->writes.isEmpty());
        QCOMPARE(quint8(panelPort->writes.last().bytes.at(0)), quint8(7));

        // After the panel closes, the main window's port stays closed.
        panel->close();
        QTest::qWait(0);
        QVERIFY(!l.mainPort->portOpen());
    }

    // A double click on a row, or Enter on it, opens its panel as the test button does, and
    // does nothing while that button is off (a search running).
    void doubleClickOrEnterOpensThePanel_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("double click") << false;
        QTest::newRow("Enter") << true;
    }

    void doubleClickOrEnterOpensThePanel()
    {
        QFETCH(bool, enter);
        Listed l(7, "QLIX-2117R", 32); // the search paused, the module listed in row 1
        auto *grid = l.window.findChild<ResultsGrid *>("MSFlexGrid");
        const auto activate = [&] {
            grid->setCurrentCell(0, 1);
            if (enter) {
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                const QRect cell = grid->visualItemRect(grid->item(0, 1));
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            }
        };
        l.window.findChild<QPushButton *>("Command_Stop")->click(); // continues: a search runs
        QVERIFY(!l.window.findChild<QPushButton *>("Command_Test")->isEnabled());
        activate();
        QVERIFY(!l.window.openPanel());

        l.window.findChild<QPushButton *>("Command_Stop")->click(); // paused again
        activate();
        PanelBase *panel = l.window.openPanel();
        QVERIFY(panel);
        QCOMPARE(QString::fromLatin1(panel->metaObject()->className()), QStringLiteral("DigitalInputPanel"));
        QCOMPARE(l.window.selection().address, 7);
    }

    // Timer periods at the slow rates and at the others, as the panel opened for the row
    // sets them.
    void panelTimerPeriods_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("rateByte");
        QTest::addColumn<int>("period");
        // The rate bytes pair with the rates in the row names: 0 is 1200, 8 is 2400, 24 is 9600
        // and 32 is 19200.
        QTest::newRow("2239 at 1200") << QByteArray("QLIX-2239R") << 0 << 200;
        QTest::newRow("2239 at 9600") << QByteArray("QLIX-2239R") << 24 << 100;
        QTest::newRow("2371 at 2400") << QByteArray("QLIX-2371R") << 8 << 500;
        QTest::newRow("2371 at 19200") << QByteArray("QLIX-2371R") << 32 << 200;
    }

    void panelTimerPeriods()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, rateByte);
        QFETCH(int, period);
        Listed l(9, model, quint8(rateByte));
        l.test(1);
        QVERIFY(l.window.openPanel());
        // Looked up from the panel, because the main window has a timer of the same name.
        QCOMPARE(l.window.openPanel()->findChild<QTimer *>("Timer")->interval(), period);
    }

    // A new search clears the grid, not the pick: the test button still opens the module
    // clicked before it.
    void pickSurvivesANewSearch()
    {
        Listed l(7, "QLIX-2117R", 32);
        l.window.pickRow(1);
        l.window.findChild<QPushButton *>("Command_Type")->click();
        auto *timer = l.window.findChild<QTimer *>("Timer");
        while (timer->isActive())
            l.window.onTick();
        QCOMPARE(l.window.findChild<ResultsGrid *>("MSFlexGrid")->text(1, 1), QStringLiteral("未搜索到设备！"));
        QCOMPARE(l.window.selection().address, 7);
        QCOMPARE(l.window.selection().baud, 19200);

        l.window.findChild<QPushButton *>("Command_Test")->click();
        PanelBase *panel = l.window.openPanel();
        QVERIFY(panel);
        QCOMPARE(QString::fromLatin1(panel->metaObject()->className()), QStringLiteral("DigitalInputPanel"));
        QCOMPARE(l.ports.last()->settings(), QStringLiteral("19200,n,8,1"));
    }

    // How late the module clicked started answering goes to the panels with its address and
    // rate; a row that lists none carries none.
    void pickCarriesTheLatency()
    {
        FakePortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        auto *run = window.findChild<SearchRun *>();
        window.findChild<QPushButton *>("Command_Open")->click();
        window.findChild<QPushButton *>("Command_Type")->click();
        emit run->moduleFound({2117, QStringLiteral("QLIX- 2 1 1 7R"), 3, 9600, std::chrono::milliseconds(0)});
        emit run->moduleFound({2412, QStringLiteral("QLIX- 2 4 1 2R"), 6, 9600, std::chrono::milliseconds(35)});
        window.pickRow(2);
        QCOMPARE(window.selection().address, 6);
        QCOMPARE(window.selection().latency, std::chrono::milliseconds(35));
        window.pickRow(1);
        QCOMPARE(window.selection().latency, std::chrono::milliseconds(0));
        window.pickRow(2);
        window.pickRow(3);
        QVERIFY(!window.picked()); // a row that lists none picks none
    }

    void opensNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("shown"); // non-empty: the row's model text as the grid shows it
        // Only row 1 is filled, so row 5 is blank. The grid shows a 2117 as "QLIX- 2 1 1 7R"; the
        // last two cases differ from that only in blanks or in letter case, and neither may match.
        QTest::newRow("header row") << 0 << QByteArray("QLIX-2117R") << QString();
        QTest::newRow("empty row") << 5 << QByteArray("QLIX-2117R") << QString();
        QTest::newRow("unknown model") << 1 << QByteArray("QLIX-9999R") << QString();
        QTest::newRow("without blanks") << 1 << QByteArray("QLIX-2117R") << QStringLiteral("QLIX-2117R");
        QTest::newRow("lower case") << 1 << QByteArray("QLIX-2117R") << QStringLiteral("qlix- 2 1 1 7r");
    }

    void opensNothing()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, model);
        QFETCH(QString, shown);
        Listed l(3, model, 24, shown);
        // Makes sure the odd text reached the grid, as otherwise an empty row would pass this test
        // for the wrong reason.
        if (!shown.isEmpty())
            QCOMPARE(l.window.findChild<ResultsGrid *>("MSFlexGrid")->text(1, 1), shown);
        // Opened explicitly, so that finding it closed below shows that the test button closed it,
        // even with no panel to open.
        l.mainPort->setPortOpen(true);
        l.test(row);
        QVERIFY(!l.window.openPanel());
        QVERIFY(!l.mainPort->portOpen());
        // One port made means just the main window's: no panel port was created, not even briefly.
        QCOMPARE(l.ports.made().size(), 1);
    }

    void nothingFoundOrNothingClicked()
    {
        FakePortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        window.findChild<QPushButton *>("Command_Open")->click();
        window.openPickedPanel(); // no row clicked yet
        QVERIFY(!window.openPanel());
        QVERIFY(!window.port().portOpen());

        window.findChild<QPushButton *>("Command_Type")->click();
        while (window.findChild<QTimer *>("Timer")->isActive())
            window.onTick();
        window.pickRow(1);
        QCOMPARE(window.findChild<ResultsGrid *>("MSFlexGrid")->text(1, 1), QStringLiteral("未搜索到设备！"));
        window.openPickedPanel();
        QVERIFY(!window.openPanel());
        QVERIFY(!window.port().portOpen());
        QCOMPARE(ports.made().size(), 1);
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestDispatch)
#include "test_dispatch.moc"
