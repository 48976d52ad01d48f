// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen-input panel of model 2117.

#include "tests/panels/indicatorcheck.h"
#include "tests/panels/layoutcheck.h"
#include "tests/panels/panelfixture.h"
#include "tests/panels/expectedrows.h"
#include "tests/support/screens.h"

#include "panels/digital/digitalinputpanel.h"

#include <QTest>

using namespace IndicatorCheck;

// Drives the panel through a fake port and checks what it asks, how it decodes the answer and
// where its controls sit. With reading on, a tick writes a request for sixteen inputs, the test
// hands the port some reply bytes, and the indicators are compared with a mask in which bit n
// stands for input n. Methods ending in _data supply the rows for the test they are named after.
// Every test body builds its own PanelFixture, so no port, address or colour carries over from one
// to the next.
class TestDigitalInputPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void pollsEveryTick();
    void answers_data();
    void answers();
    void rejectedAnswersChangeNothing_data();
    void rejectedAnswersChangeNothing();
    void coloursStayWhenReadingStops();
    void layout_data();
    void layout();
    void screenshots();
};

void TestDigitalInputPanel::pollsEveryTick()
{
    PanelFixture f;
    f.selection.address = 12;
    auto *panel = f.open<DigitalInputPanel>();
    tick(*panel); // a tick with reading off polls nothing
    QVERIFY(f.port().writes.isEmpty());
    click(*panel, QStringLiteral("Command_Data_Read"));
    tick(*panel);
    answer(f.port(), QByteArray(7, '\0')); // whatever came, the line is free again after its silence
    lineFree(*panel);
    f.selection.address = 1; // read afresh for each request
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    // Address 12 goes out as 0C. Only the six bytes ahead of the CRC are compared here; the next
    // request is checked whole.
    QCOMPARE(f.port().writes.at(0).bytes.left(6), hex("0C 02 00 00 00 10"));
    QCOMPARE(f.port().writes.at(1).bytes, hex("01 02 00 00 00 10 79 C6"));
    // The receive threshold is one whole reply: address, function, byte count, two bytes of inputs
    // and two of CRC.
    QCOMPARE(f.port().rThreshold(), 7);
    click(*panel, QStringLiteral("Command_Data_Read"));
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
}

void TestDigitalInputPanel::answers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint32>("states");
    // The first data byte holds inputs 0 to 7 and the second 8 to 15, lowest bit first: 05 sets 0
    // and 2, 80 sets 15, together 0x8005.
    QTest::newRow("inputs 0, 2 and 15") << hex("01 02 02 05 80 BB 48") << quint32(0x8005);
    QTest::newRow("all on") << hex("01 02 02 FF FF B8 08") << quint32(0xFFFF);
    QTest::newRow("all off") << hex("01 02 02 00 00 B9 B8") << quint32(0x0000);
}

void TestDigitalInputPanel::answers()
{
    QFETCH(QByteArray, reply);
    QFETCH(quint32, states);
    PanelFixture f;
    auto *panel = openReading<DigitalInputPanel>(f);
    expectStartLook(*panel, 16);

    answer(f.port(), reply);
    expectStates(*panel, 16, states);
}

void TestDigitalInputPanel::rejectedAnswersChangeNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    // This row and the three after it are built on the all-off reply, so accepting one after
    // 0x8005 would clear lit inputs and fail the test.
    QTest::newRow("last byte changed") << hex("01 02 02 00 00 B9 B9");
    QTest::newRow("CRC bytes swapped") << hex("01 02 02 00 00 B8 B9");
    QTest::newRow("two answers together") << hex("01 02 02 00 00 B9 B8 01 02 02 00 00 B9 B8");
    QTest::newRow("answer with a stray byte") << hex("01 02 02 00 00 B9 B8 55");
    // A whole, checked reply, but not to the poll: another slave, another function.
    QTest::newRow("other slave and function") << hex("02 03 02 01 00 FD D4");
}

void TestDigitalInputPanel::rejectedAnswersChangeNothing()
{
    QFETCH(QByteArray, reply);
    PanelFixture f;
    auto *panel = openReading<DigitalInputPanel>(f);
    answer(f.port(), reply);
    expectStartLook(*panel, 16);

    // The same reply is tried again over known states. Each answer needs a poll of its own, and a
    // tick polls only once the line is free.
    lineFree(*panel);
    tick(*panel);
    answer(f.port(), hex("01 02 02 05 80 BB 48"));
    lineFree(*panel);
    tick(*panel);
    answer(f.port(), reply);
    expectStates(*panel, 16, 0x8005);
}

void TestDigitalInputPanel::coloursStayWhenReadingStops()
{
    PanelFixture f;
    auto *panel = openReading<DigitalInputPanel>(f);
    answer(f.port(), hex("01 02 02 05 80 BB 48"));
    click(*panel, QStringLiteral("Command_Data_Read"));
    expectStates(*panel, 16, 0x8005);
}

void TestDigitalInputPanel::layout_data()
{
    const QString frame = QStringLiteral("  QLIX2117RM输入测试 ");
    // Inputs run from the highest on the left to the lowest on the right, and each label starts 8
    // further right than its circle: 40 for 32.
    constexpr ExpectedRows::Lefts circles{32, 96, 168, 240, 312, 384, 456, 528};
    constexpr ExpectedRows::Lefts labels{40, 104, 176, 248, 320, 392, 464, 536};
    QList<Placed> controls{
        {QString(), frame, QString(), 16, 8, 625, 177},
        {QStringLiteral("Command_Data_Read"), QStringLiteral("读    取"), frame, 520, 136, 81, 25},
        {QStringLiteral("Command_Exit"), QStringLiteral("退    出"), QString(), 536, 272, 81, 25},
    };
    controls << ExpectedRows::indicators(frame, 7, 23, circles, 51, labels,
                                     {" DI7", " DI6", " DI5", " DI4", " DI3", " DI2", " DI1", " DI0"})
             << ExpectedRows::indicators(frame, 15, 72, circles, 100, labels,
                                     {"DI15", "DI14", "DI13", "DI12", "DI11", "DI10", " DI9", " DI8"})
             << ExpectedRows::twoButtonConfig(QStringLiteral("QLIX2117RM配置 "), 16, 192);
    addPlacedRows(controls);
}

void TestDigitalInputPanel::layout()
{
    PanelFixture f;
    checkPlaced(*f.open<DigitalInputPanel>());
}

void TestDigitalInputPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReading<DigitalInputPanel>(f);
    // Saved before an answer arrives, so this picture has the start look and the next one has
    // inputs 0, 2 and 15 on.
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2117")));
    answer(f.port(), hex("01 02 02 05 80 BB 48"));
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2117-inputs")));
}

QTEST_MAIN(TestDigitalInputPanel)
#include "test_digitalinputpanel.moc"
