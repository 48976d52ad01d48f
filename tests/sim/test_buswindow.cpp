#include "app/demo/buswindow.h"
#include "sim/modulespec.h"
#include "sim/rtuframe.h"
#include "sim/virtualbus.h"
#include "tests/support/screens.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The demo's bus window: one row per module, kept up to date as a panel's configuration
// becomes pending and as the supply is switched.
class TestBusWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void init()
    {
        bus = std::make_unique<VirtualBus>(LineTiming::Instant);
        bus->addModules(demoModules());
        window = std::make_unique<BusWindow>(*bus);
        grid = window->findChild<QTableWidget *>(QStringLiteral("Grid_Modules"));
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
            QCOMPARE(text(row, 3), QString());
            QCOMPARE(power(row)->text(), QStringLiteral("Power off"));
        }
    }

    void pendingConfigurationTakesEffectThroughTheSupply()
    {
        const int row = rowOf(2427);
        const ModuleSpec &spec = demoModules().at(row);
        QByteArray request = QByteArray::fromHex("00 06 00 00 05 08");
        request[0] = char(spec.address);
        RtuFrame::appendCrc(request);
        QVERIFY(bus->transact(request, spec.baud)); // address 5, 28800
        request = QByteArray::fromHex("00 06 00 01 41 00");
        request[0] = char(spec.address);
        RtuFrame::appendCrc(request);
        QVERIFY(bus->transact(request, spec.baud)); // sensor Cu50
        QCOMPARE(text(row, 3), QStringLiteral("address 5, 28800 baud, sensor Cu50"));
        QVERIFY(saveScreen(*window, QStringLiteral("bus-window")));

        QTest::mouseClick(power(row), Qt::LeftButton);
        QCOMPARE(power(row)->text(), QStringLiteral("Power on"));
        QVERIFY(!bus->modules().at(row)->powered());
        QCOMPARE(text(row, 1), QString::number(spec.address)); // still the old one while off

        QTest::mouseClick(power(row), Qt::LeftButton);
        QCOMPARE(power(row)->text(), QStringLiteral("Power off"));
        QCOMPARE(text(row, 1), QStringLiteral("5"));
        QCOMPARE(text(row, 2), QStringLiteral("28800"));
        QCOMPARE(text(row, 3), QString());
    }

    void lineSupplyAppliesEveryPendingSetting()
    {
        const int row = rowOf(2117);
        const ModuleSpec &spec = demoModules().at(row);
        QVERIFY(bus->transact(QByteArray::fromHex("01 06 00 0B 00 40 F9 F8"), spec.baud)); // address 64
        QCOMPARE(text(row, 3), QStringLiteral("address 64"));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command_RepowerAll")), Qt::LeftButton);
        QCOMPARE(text(row, 1), QStringLiteral("64"));
        QCOMPARE(text(row, 3), QString());
    }

private:
    [[nodiscard]] QString text(int row, int column) const { return grid->item(row, column)->text(); }
    [[nodiscard]] QPushButton *power(int row) const
    {
        return window->findChild<QPushButton *>(QStringLiteral("Command_Power%1").arg(row));
    }
    [[nodiscard]] static int rowOf(int model)
    {
        for (int row = 0; row < demoModules().size(); ++row) {
            if (demoModules().at(row).model == model)
                return row;
        }
        return -1;
    }

    std::unique_ptr<VirtualBus> bus;
    std::unique_ptr<BusWindow> window;
    QTableWidget *grid = nullptr;
};

QTEST_MAIN(TestBusWindow)
#include "test_buswindow.moc"
