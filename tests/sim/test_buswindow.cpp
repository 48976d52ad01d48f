// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/demo/buswindow.h"
#include "sim/modulespec.h"
#include "sim/rtuframe.h"
#include "sim/virtualbus.h"
#include "tests/support/screens.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

// The demo's bus window: one row per module, kept up to date as a panel's configuration
// becomes pending, as outputs are written and as the supply is switched.
class TestBusWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function, so the font is set before any window
    // is built or drawn.
    void initTestCase() { useToolFont(); }

    // Runs before each test function, so every test starts with a new bus, the demo's modules and
    // a new window, and nothing one test writes or pins reaches the next.
    void init()
    {
        bus = std::make_unique<VirtualBus>(LineTiming::Instant);
        bus->addModules(demoModules());
        window = std::make_unique<BusWindow>(*bus);
        grid = window->findChild<QTableWidget *>(QStringLiteral("Grid_Modules"));
        // When this check fails in init, Qt Test does not run the test function, so the tests can
        // use grid without checking it for null.
        QVERIFY(grid);
    }

    void listsEveryModule()
    {
        QCOMPARE(grid->rowCount(), demoModules().size());
        for (int row = 0; row < grid->rowCount(); ++row) {
            const ModuleSpec &spec = demoModules().at(row);
            QCOMPARE(text(row, 0), QStringLiteral("QLIX-%1R").arg(spec.model));
            QCOMPARE(text(row, 1), QString::number(spec.address));
            QCOMPARE(text(row, 2), QString::number(spec.baud));
            // An empty string and a null QString compare equal, so this holds for a cell with no
            // text of either kind: nothing is pending on a new bus.
            QCOMPARE(text(row, Pending), QString());
            QCOMPARE(power(row)->text(), QStringLiteral("断电"));
        }
        QCOMPARE(window->windowTitle(), QStringLiteral("虚拟总线"));
    }

    // A press in a panel is seen to reach the module, by the window's own refresh.
    void showsLiveInputsAndOutputs()
    {
        // The row found here also serves as an index into demoModules() and, further down, into
        // bus->modules(): all three keep the same order.
        const int output = rowOf(2238);
        const ModuleSpec &spec = demoModules().at(output);
        QCOMPARE(text(output, Outputs), QStringLiteral("DO 0000 0000"));
        QByteArray request = QByteArray::fromHex("00 05 00 02 FF 00");
        // The address byte has to be in place before the CRC is appended, because the CRC covers
        // it.
        request[0] = char(spec.address);
        RtuFrame::appendCrc(request);
        QVERIFY(bus->transact(request, spec.baud)); // coil 2 on
        // Emits the refresh timer's signal by name, so the test does not wait for the interval to
        // run out.
        QMetaObject::invokeMethod(window->findChild<QTimer *>(QStringLiteral("Timer_Refresh")), "timeout");
        // Outputs are shown from the left starting at coil 0, so coil 2 is the third digit.
        QCOMPARE(text(output, Outputs), QStringLiteral("DO 0010 0000"));

        const int inputs = rowOf(2117);
        SimModule *module = bus->modules().at(inputs);
        // Only inputs 0 and 15 are set, the two ends of the row, so a reversed or shifted display
        // would have to show in the text or in the later picture.
        for (int n = 0; n < 16; ++n)
            module->setDiscreteInput(n, n == 0 || n == 15);
        bus->freezeClock();
        bus->advanceClock(SimClock::Time(1000)); // the bus clock refreshes the window too
        QCOMPARE(text(inputs, Inputs), QStringLiteral("DI 1000 0000 0000 0001"));

        // From here on only the prefixes are compared, since the figures behind them can depend on
        // the bus clock.
        const int analog = rowOf(2533);
        QVERIFY(text(analog, Outputs).startsWith(QStringLiteral("AO ")));
        QVERIFY(text(rowOf(2974), Inputs).startsWith(QStringLiteral("计数 ")));
        QVERIFY(text(rowOf(2412), Inputs).startsWith(QStringLiteral("AI ")));

        window->show();
        QVERIFY(saveScreen(*window, QStringLiteral("bus-window")));
        const QImage drawn(screenFile(QStringLiteral("bus-window")));
        QCOMPARE(drawn.size(), window->size() * drawn.devicePixelRatio());
    }

    // The third row leaves no side wide enough. On a screen 800 wide the bus window takes 480,
    // while a centred main window of 300 leaves 250 on each side; together they need 780, so both
    // fit only once the main window moves.
    void opensBesideTheMainWindow_data()
    {
        QTest::addColumn<int>("mainLeft"); // from the screen's left edge; -1: centred
        QTest::addColumn<int>("width");    // of the bus window; -1: three fifths of the screen
        QTest::addColumn<bool>("onTheRight");
        QTest::addColumn<bool>("mainMoves");
        QTest::newRow("room on the right") << 0 << 300 << true << false;
        QTest::newRow("room on the left only") << 10000 << 300 << false << false;
        QTest::newRow("room on the screen only") << -1 << -1 << true << true;
    }

    void opensBesideTheMainWindow()
    {
        QFETCH(int, mainLeft);
        QFETCH(int, width);
        QFETCH(bool, onTheRight);
        QFETCH(bool, mainMoves);
        QWidget main;
        main.resize(300, 200);
        main.show();
        const QRect screen = main.screen()->availableGeometry();
        // The frame's size is used, not the widget's, and it is read after show(), when the window
        // system may have added a border.
        QRect placed(screen.topLeft() + QPoint(0, 40), main.frameGeometry().size());
        // QRect::right() is the last column inside the rectangle, hence the + 1. With a screen
        // from 0 to 799 and a frame 300 wide, the 10000 of the second row is cut to 500, flush
        // with the right edge.
        if (mainLeft < 0)
            placed.moveCenter(screen.center());
        else
            placed.moveLeft(qMin(screen.left() + mainLeft, screen.right() + 1 - placed.width()));
        main.move(placed.topLeft());
        // The later comparisons with placed mean something only if the window really went where it
        // was sent.
        QCOMPARE(main.frameGeometry(), placed);
        window->resize(width > 0 ? width : screen.width() * 3 / 5, 200);
        window->show();
        window->placeBeside(main);
        QVERIFY(screen.contains(window->frameGeometry()));
        QVERIFY(screen.contains(main.frameGeometry()));
        QVERIFY(!window->frameGeometry().intersects(main.frameGeometry()));
        QCOMPARE(window->frameGeometry().left() > main.frameGeometry().left(), onTheRight);
        QCOMPARE(window->frameGeometry().top(), main.frameGeometry().top());
        QCOMPARE(main.frameGeometry() != placed, mainMoves);
    }

    // The main window leaves 100 pixels on each side and the bus window asks for more than the
    // whole screen. Its frame can be contained only if it ends up smaller than asked; whether the
    // two overlap is left open.
    void staysInsideTheScreenWithoutRoom()
    {
        QWidget main;
        const QRect screen = main.screen()->availableGeometry();
        main.resize(screen.size() - QSize(200, 200));
        main.show();
        main.move(screen.topLeft() + QPoint(100, 100));
        window->resize(screen.size() + QSize(200, 200));
        window->show();
        window->placeBeside(main);
        QVERIFY(screen.contains(window->frameGeometry()));
    }

private:
    // Columns 0 to 2 hold model, address and rate and are used by number in listsEveryModule.
    enum Column { Inputs = 4, Outputs = 5, Pending = 6 };

    [[nodiscard]] QString text(int row, int column) const { return grid->item(row, column)->text(); }
    // Finds the button by the row number in its object name, "Command_Power0" for the first row;
    // the result is null if there is no such row.
    [[nodiscard]] QPushButton *power(int row) const
    {
        return window->findChild<QPushButton *>(QStringLiteral("Command_Power%1").arg(row));
    }
    // Gives the position in demoModules(), which is the grid row as well. The callers use the
    // result unchecked, so the model must be one of the demo's.
    [[nodiscard]] static int rowOf(int model)
    {
        for (int row = 0; row < demoModules().size(); ++row) {
            if (demoModules().at(row).model == model)
                return row;
        }
        return -1;
    }

    // Declared before window, so that at the end the window, which was built on a reference to
    // this bus, is destroyed first.
    std::unique_ptr<VirtualBus> bus;
    std::unique_ptr<BusWindow> window;
    // Owned by the window and looked up again in each init.
    QTableWidget *grid = nullptr;
};

QTEST_MAIN(TestBusWindow)
#include "test_buswindow.moc"
