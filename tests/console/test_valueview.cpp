// SPDX-License-Identifier: GPL-3.0-or-later
// The reply table's views of registers and bits.

#include "console/valueview.h"

#include <QTest>

// Checks how register values and bits become the rows of address and value text that a table
// shows. registers_data supplies the input, the view and the expected rows, and registers runs
// once for each of its data rows. It joins each result to "address=value" and compares whole
// lists, so a missing, extra or reordered row fails as well as a wrong text. bits compares address
// and value pairs directly.
Q_DECLARE_METATYPE(ValueView)

class TestValueView : public QObject
{
    Q_OBJECT

private slots:
    void registers_data()
    {
        QTest::addColumn<QList<quint16>>("values");
        QTest::addColumn<ValueView>("view");
        QTest::addColumn<QStringList>("shown"); // address=value
        // The last two values have the top bit set, where the views part: 0x8000 is 32768
        // unsigned, and 32768 - 65536 = -32768 signed.
        const QList<quint16> mixed{0, 1, 0x8000, 0xFFFF};
        QTest::newRow("unsigned") << mixed << ValueView::Unsigned << QStringList{"100=0", "101=1", "102=32768", "103=65535"};
        QTest::newRow("signed") << mixed << ValueView::Signed << QStringList{"100=0", "101=1", "102=-32768", "103=-1"};
        QTest::newRow("hex") << QList<quint16>{0x00AB, 0x1234} << ValueView::Hex << QStringList{"100=0x00AB", "101=0x1234"};
        QTest::newRow("binary") << QList<quint16>{0x0123} << ValueView::Binary << QStringList{"100=0000 0001 0010 0011"};
        // 1.5f is 0x3FC00000 (0x00003FC0 a denormal); -2 is 0xFFFFFFFE; 100000 is 0x000186A0.
        QTest::newRow("float, high word first") << QList<quint16>{0x3FC0, 0x0000} << ValueView::FloatHighFirst
                                                << QStringList{"100～101=1.5"};
        QTest::newRow("float, low word first") << QList<quint16>{0x0000, 0x3FC0} << ValueView::FloatLowFirst
                                               << QStringList{"100～101=1.5"};
        QTest::newRow("float pi, seven digits") << QList<quint16>{0x4049, 0x0FDB} << ValueView::FloatHighFirst
                                                << QStringList{"100～101=3.141593"};
        // The second register is now the high word, giving 0x00003FC0: 16320 steps of 2^-149,
        // about 2.286919e-41.
        QTest::newRow("float read the other way") << QList<quint16>{0x3FC0, 0x0000} << ValueView::FloatLowFirst
                                                  << QStringList{"100～101=2.286919e-41"};
        QTest::newRow("int32, high word first") << QList<quint16>{0xFFFF, 0xFFFE, 0x0001, 0x86A0} << ValueView::Int32HighFirst
                                                << QStringList{"100～101=-2", "102～103=100000"};
        // Only the words within a pair swap; the pairs keep their order. 0x0001 * 65536 + 0x86A0 =
        // 65536 + 34464 = 100000.
        QTest::newRow("int32, low word first") << QList<quint16>{0xFFFE, 0xFFFF, 0x86A0, 0x0001} << ValueView::Int32LowFirst
                                               << QStringList{"100～101=-2", "102～103=100000"};
        // An odd count leaves register 102 over: it keeps a row under its single address, with a
        // note in place of a number.
        QTest::newRow("a register without its partner") << QList<quint16>{0, 1, 2} << ValueView::Int32HighFirst
                                                        << QStringList{"100～101=1", "102=（缺下一个寄存器）"};
    }

    void registers()
    {
        QFETCH(QList<quint16>, values);
        QFETCH(ValueView, view);
        QFETCH(QStringList, shown);
        QStringList rows;
        for (const ValueRow &row : ValueViews::registerRows(100, values, view))
            rows << row.address + u'=' + row.value;
        QCOMPARE(rows, shown);
    }

    void bits()
    {
        // The second bit lands on 65535, the highest 16-bit address, which must appear without
        // wrapping to 0.
        const QList<ValueRow> rows = ValueViews::bitRows(65534, {true, false});
        QCOMPARE(rows, (QList<ValueRow>{{"65534", "1"}, {"65535", "0"}}));
    }
};

QTEST_APPLESS_MAIN(TestValueView)
#include "test_valueview.moc"
