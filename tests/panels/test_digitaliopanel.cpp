// SPDX-License-Identifier: GPL-3.0-or-later
// The 8-in/8-out panel of model 2371.

#include "tests/panels/indicatorcheck.h"
#include "tests/panels/layoutcheck.h"
#include "tests/panels/panelfixture.h"
#include "tests/panels/expectedrows.h"
#include "tests/support/screens.h"

#include "panels/digital/digitaliopanel.h"

#include <QPushButton>
#include <QTest>

using namespace IndicatorCheck;

// Checks a panel that polls eight inputs and switches eight outputs over one port. For the inputs,
// a request goes out, a six-byte reply is handed in and its single data byte colours the
// indicators. An output press has to share the line with this polling: it waits its turn, takes
// the port, and ticks hold back until the time for the echo is over. The layout tests open the
// panel without starting to read.
class TestDigitalIoPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void pollAndAnswer();
    void rightmostCircleShowsBitZero();
    void corruptedAnswerChangesNothing();
    void outputPressWhileReading();
    void layout_data();
    void layout();
    void labelsUnderButtons();
    void screenshots();
};

void TestDigitalIoPanel::pollAndAnswer()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    QCOMPARE(lastWrite(f.port()), hex("01 02 00 00 00 08 79 CC"));
    // Eight inputs fit in one data byte, so a whole answer is 3 + 1 + 2 = 6 bytes.
    QCOMPARE(f.port().rThreshold(), 6);
    expectStartLook(*panel, 8);

    answer(f.port(), hex("01 02 01 05 61 8B"));
    expectStates(*panel, 8, 0x05);
}

// Only bit 0 is set, so exactly one circle may be red. It is found by its x position, which ties
// input 0 to the right-hand end whatever order the circles were created in.
void TestDigitalIoPanel::rightmostCircleShowsBitZero()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    answer(f.port(), hex("01 02 01 01 60 48"));

    const QList<CircleIndicator *> circles = panel->findChildren<CircleIndicator *>();
    // Without this count an empty list would pass, as the loop below would compare nothing.
    QCOMPARE(circles.size(), 8);
    const auto rightmost = std::max_element(circles.begin(), circles.end(),
                                            [](auto *a, auto *b) { return a->x() < b->x(); });
    for (const CircleIndicator *circle : circles)
        QCOMPARE(circle->fillColor(), circle == *rightmost ? QColor(255, 0, 0) : QColor(0, 255, 0));
}

void TestDigitalIoPanel::corruptedAnswerChangesNothing()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    // The last CRC byte is 8C instead of 8B; the data would still show inputs 0 and 2 on if it
    // were taken.
    answer(f.port(), hex("01 02 01 05 61 8C"));
    expectStartLook(*panel, 8);
}

// The output press waits for the poll's reply and the silence after it, then takes the port
// from the reading; once the module's echo has confirmed it, the caption turns over, the
// port is given back, and a tick takes it again after the silence behind the echo.
void TestDigitalIoPanel::outputPressWhileReading()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    const auto caption = [panel] { return panel->findChild<QPushButton *>(QStringLiteral("Command_DO0"))->text(); };

    click(*panel, QStringLiteral("Command_DO0"));
    QCOMPARE(f.port().writes.size(), 1); // not over the reply that is on its way
    answer(f.port(), hex("01 02 01 05 61 8B"));
    expectStates(*panel, 8, 0x05);
    QCOMPARE(f.port().writes.size(), 1); // 3.5 characters of silence after the reply first
    replyTimePassed(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 00 FF 00 8C 3A"));
    QCOMPARE(caption(), QStringLiteral("ON"));

    // The echo is on its way: a poll now would talk over it.
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    QCoreApplication::sendPostedEvents(); // the write has left the port
    QCOMPARE(lineTimerOf(*panel).interval(), 61); // 8 and 8 bytes, 3.5 characters, 40 ms at 9600
    settle();
    QCOMPARE(caption(), QStringLiteral("OFF"));
    QVERIFY(!f.port().portOpen());
    QVERIFY(timerOf(*panel).isActive());
    replyTimePassed(*panel); // the silence after the echo
    tick(*panel);
    QVERIFY(f.port().portOpen());
    QCOMPARE(lastWrite(f.port()), hex("01 02 00 00 00 08 79 CC"));
    answer(f.port(), hex("01 02 01 0A 21 8F"));
    expectStates(*panel, 8, 0x0A);
    QCOMPARE(f.port().writes.size(), 3);
}

void TestDigitalIoPanel::layout_data()
{
    const QString inputs = QStringLiteral(" QLIX2371RM输入测试 ");
    const QString outputs = QStringLiteral(" QLIX2371RM输出测试 ");
    QList<Placed> controls{
        {QString(), inputs, QString(), 8, 8, 641, 81},
        {QStringLiteral("Command_Data_Read"), QStringLiteral("读    取"), inputs, 560, 32, 73, 25},
        {QString(), outputs, QString(), 8, 96, 641, 89},
        {QStringLiteral("Command_Exit"), QStringLiteral("退    出"), QString(), 568, 272, 73, 25},
    };
    // Positions count from the frame's own corner: the output row's 32 would otherwise lie above
    // its frame, which starts at 96.
    controls << ExpectedRows::indicators(inputs, 7, 24, {32, 96, 160, 224, 288, 352, 416, 480}, 51,
                                     {40, 104, 168, 232, 296, 360, 424, 488},
                                     {" DI7", " DI6", " DI5", " DI4", " DI3", " DI2", " DI1", " DI0"})
             << ExpectedRows::outputs(outputs, 7, 32, ExpectedRows::EightOutputLefts, 64)
             << ExpectedRows::twoButtonConfig(QStringLiteral("QLIX2117RM配置 "), 8, 192);
    addPlacedRows(controls);
}

void TestDigitalIoPanel::layout()
{
    PanelFixture f;
    checkPlaced(*f.open<DigitalIoPanel>());
}

void TestDigitalIoPanel::labelsUnderButtons()
{
    PanelFixture f;
    auto *panel = f.open<DigitalIoPanel>();
    for (int n = 0; n < 8; ++n)
        checkLabelUnder(*panel, QStringLiteral("DO%1").arg(n), QStringLiteral("Command_DO%1").arg(n));
}

void TestDigitalIoPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    answer(f.port(), hex("01 02 01 05 61 8B"));
    click(*panel, QStringLiteral("Command_DO2"));
    lineFree(*panel); // the write goes out after the reply's silence, and its echo comes
    QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_DO2"))->text(), QStringLiteral("OFF"));
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2371")));
}

QTEST_MAIN(TestDigitalIoPanel)
#include "test_digitaliopanel.moc"
