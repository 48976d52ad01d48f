// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/portmap.h"

#include <QTest>

// Which device "COMn" opens off Windows: adapters first, numbers by value.
class TestPortMap : public QObject
{
    Q_OBJECT

private slots:
    void ordering_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("expected");
        // ttyACM and ttyUSB names count as adapters and ttyS names do not; within each group the
        // names are sorted.
        QTest::newRow("adapters before built-in ports")
            << QStringList{"ttyS0", "ttyUSB0", "ttyS1", "ttyACM0"}
            << QStringList{"ttyACM0", "ttyUSB0", "ttyS0", "ttyS1"};
        QTest::newRow("numbers by value")
            << QStringList{"ttyUSB10", "ttyUSB2", "ttyUSB1"}
            << QStringList{"ttyUSB1", "ttyUSB2", "ttyUSB10"};
        // None of these is an adapter, so the text decides first and the number next: ttyS9 comes
        // before ttyS10, which plain text order would reverse.
        QTest::newRow("others by value too")
            << QStringList{"ttyS10", "ttyAMA0", "ttyS9", "rfcomm0"}
            << QStringList{"rfcomm0", "ttyAMA0", "ttyS9", "ttyS10"};
        // 010 counts as ten and goes after 9, and ttyUSB1x sorts by its 1, directly behind the
        // shorter ttyUSB1.
        QTest::newRow("leading zeros and longer names")
            << QStringList{"ttyUSB010", "ttyUSB9", "ttyUSB1x", "ttyUSB1"}
            << QStringList{"ttyUSB1", "ttyUSB1x", "ttyUSB9", "ttyUSB010"};
        QTest::newRow("nothing listed") << QStringList{} << QStringList{};
    }

    void ordering()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, expected);
        QCOMPARE(PortMap::ordered(listed), expected);
    }

    void portNumbers_data()
    {
        QTest::addColumn<int>("portNumber");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 is the first adapter") << 1 << "ttyUSB2";
        QTest::newRow("after the adapters come the others") << 3 << "ttyS0";
        // Three devices are listed, so 4 has none; numbers without a device give an empty name.
        QTest::newRow("past the end") << 4 << "";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void portNumbers()
    {
        QFETCH(int, portNumber);
        QFETCH(QString, expected);
        // The list is given unsorted on purpose: nameFor has to order it to ttyUSB2, ttyUSB10,
        // ttyS0 before it counts from 1.
        QCOMPARE(PortMap::nameFor(portNumber, {"ttyS0", "ttyUSB10", "ttyUSB2"}), expected);
    }

    void displayName()
    {
        QCOMPARE(PortMap::displayName("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0"));
        // Without a device there is still some text to show.
        QVERIFY(!PortMap::displayName({}).isEmpty());
        // A name given on the command line, shown without acting on the terminal or a box.
        QCOMPARE(PortMap::displayName("/tmp/\x1b]0;x\x07"), QStringLiteral("/tmp/\\x1B]0;x\\x07"));
        // The slash and 127 letters make 128 characters kept, and the ellipsis comes on top.
        QCOMPARE(PortMap::displayName("/" + QString(100'000, u'p')), "/" + QString(127, u'p') + "…");
    }
};

QTEST_GUILESS_MAIN(TestPortMap)
#include "test_portmap.moc"
