// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/busfixture.h"
#include "link/commport.h"
#include "tests/support/screens.h"

#include <QTest>

namespace {

// Gives the model text as the result grid shows it, a blank between the digits: 2117 becomes
// "QLIX- 2 1 1 7R". It indexes four digits, so a shorter number would read past the end.
QString spaced(int model)
{
    const QString digits = QString::number(model);
    return QStringLiteral("QLIX- %1 %2 %3 %4R").arg(digits[0]).arg(digits[1]).arg(digits[2]).arg(digits[3]);
}

} // namespace

// Each test builds its own BusFixture, so modules placed by one test cannot turn up in the search
// of another.
class TestSearchBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void findsEveryGoodModuleInTheOrderFound()
    {
        BusFixture f;
        struct Placed {
            int model;
            quint8 address;
            int baud;
        };
        // Placed by model number, not in the order expected below: at 9600 address 17 is added
        // before 10 and 11, yet must be listed after them. Rows in order of adding would fail.
        const QList<Placed> good{
            {2117, 17, 9600},   {2238, 3, 1200},    {2239, 200, 2400}, {2246, 254, 4800},
            {2371, 1, 19200},   {2412, 7, 19200},   {2418, 40, 38400}, {2424, 8, 57600},
            {2427, 9, 115200},  {2533, 10, 9600},   {2961, 11, 9600},  {2974, 12, 115200},
        };
        for (const Placed &p : good)
            QVERIFY(f.bus.addModule(p.model, p.address, p.baud));
        f.bus.addModule(2412, 30, 28800);                                     // no pass runs at 28800
        // Like the module at 28800, this one must leave no row: fourteen are added and twelve
        // expected.
        SimFault corrupt;
        corrupt.corruptCrc = true;
        f.bus.addModule(2117, 50, 9600)->setFault(corrupt); // dropped by the check

        f.search(QStringLiteral("9600"));

        // Passes: 9600 first, then the others ascending; within a pass by address, 254 included.
        const QList<BusFixture::Row> expected{
            {"1", spaced(2533), "10", "9600"},   {"2", spaced(2961), "11", "9600"},
            {"3", spaced(2117), "17", "9600"},   {"4", spaced(2238), "3", "1200"},
            {"5", spaced(2239), "200", "2400"},  {"6", spaced(2246), "254", "4800"},
            {"7", spaced(2371), "1", "19200"},   {"8", spaced(2412), "7", "19200"},
            {"9", spaced(2418), "40", "38400"},  {"10", spaced(2424), "8", "57600"},
            {"11", spaced(2427), "9", "115200"}, {"12", spaced(2974), "12", "115200"},
        };
        const auto rows = f.listed();
        // Stops the test on a wrong count, before at(i) could run past the end of a shorter list.
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(rows.at(i).number, expected.at(i).number);
            QCOMPARE(rows.at(i).model, expected.at(i).model);
            QCOMPARE(rows.at(i).address, expected.at(i).address);
            QCOMPARE(rows.at(i).rate, expected.at(i).rate);
        }
        QVERIFY(f.window.port().portOpen()); // open again at the chosen rate
        QCOMPARE(f.window.port().settings(), QStringLiteral("9600,n,8,1"));
        QVERIFY(saveScreen(f.window, QStringLiteral("main-window-search")));
    }

    // With no module on the bus, the grid itself carries the notice.
    void emptyLine()
    {
        BusFixture f;
        f.search(QStringLiteral("115200"));
        QCOMPARE(f.grid()->text(1, 1), QStringLiteral("未搜索到设备！"));
    }
};

QTEST_MAIN(TestSearchBus)
#include "test_search_bus.moc"
