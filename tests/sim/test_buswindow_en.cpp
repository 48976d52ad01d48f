// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's bus window in English: a module without power, one with settings pending, the
// power buttons in both states fitting their column, no Chinese anywhere, and its picture.

#include "app/demo/buswindow.h"
#include "lang/language.h"
#include "sim/modulespec.h"
#include "sim/rtuframe.h"
#include "sim/virtualbus.h"
#include "tests/support/chinesetext.h"
#include "tests/support/columnsfit.h"
#include "tests/support/screens.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

enum Column { Power = 3, Inputs = 4, Pending = 6 };

int rowOf(int model)
{
    for (int row = 0; row < demoModules().size(); ++row) {
        if (demoModules().at(row).model == model)
            return row;
    }
    return -1;
}

// A write to a module of the demo's line, as a panel sends it.
void write(VirtualBus &bus, int model, const char *registerAndValue)
{
    const ModuleSpec &spec = demoModules().at(rowOf(model));
    QByteArray request = QByteArray(1, char(spec.address)) + '\x06' + QByteArray::fromHex(registerAndValue);
    RtuFrame::appendCrc(request);
    QVERIFY(bus.transact(request, spec.baud));
}

} // namespace

class TestBusWindowEnglish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useToolFont();
        QVERIFY(Language::install(*qApp, Language::Code::English));
    }

    void showsNoChinese()
    {
        VirtualBus bus(LineTiming::Instant);
        bus.addModules(demoModules());
        BusWindow window(bus);
        auto &grid = *window.findChild<QTableWidget *>(QStringLiteral("Grid_Modules"));
        write(bus, 2427, "0001 4100"); // sensor Cu50
        write(bus, 2427, "0000 1406"); // address 20, 9600 baud
        const int off = rowOf(2117);
        bus.modules().at(off)->setPowered(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.windowTitle(), QStringLiteral("Virtual bus"));
        // The last column takes what the others leave: still room for what a module awaits.
        const QString pending = grid.item(rowOf(2427), Pending)->text();
        QCOMPARE(pending, QStringLiteral("address 20, 9600 baud, sensor Cu50"));
        const int needs = grid.fontMetrics().horizontalAdvance(pending) + 8;
        QVERIFY2(needs <= grid.columnWidth(Pending),
                 qPrintable(QStringLiteral("needs %1 of %2").arg(needs).arg(grid.columnWidth(Pending))));
        QCOMPARE(grid.item(off, Inputs)->text(), QStringLiteral("no power"));
        QVERIFY(grid.item(rowOf(2974), Inputs)->text().startsWith(QStringLiteral("Count ")));
        const auto power = [&](int row) {
            return window.findChild<QPushButton *>(QStringLiteral("Command_Power%1").arg(row))->text();
        };
        QCOMPARE(power(off), QStringLiteral("Power on"));
        QCOMPARE(power(rowOf(2427)), QStringLiteral("Power off"));
        const QStringList found = chineseTexts(window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        checkColumnsFit(grid, {Power, Inputs});
        QVERIFY(window.minimumSizeHint().width() <= 920);
        QVERIFY(saveScreen(window, QStringLiteral("bus-window-en")));
    }
};

QTEST_MAIN(TestBusWindowEnglish)
#include "test_buswindow_en.moc"
