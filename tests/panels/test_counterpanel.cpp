// The nine-channel counter panel of model 2974.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/screens.h"

#include "panels/analog_in/counterpanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int Channels = 9;
const QString Toggle = QStringLiteral("Command_Get_Data");
const QString Read = QStringLiteral("读    取");
const QString Stop = QStringLiteral("停    止");

// Counts 0, 7, 4660, 65535, 1, 2, 3, 4, 5 in a function-3 reply.
const QByteArray Counts = hex("01 03 12 0000 0007 1234 FFFF 0001 0002 0003 0004 0005 6776");
const QStringList CountsShown{"00000", "00007", "04660", "65535", "00001", "00002", "00003", "00004", "00005"};

QLineEdit &box(const QWidget &panel, int channel)
{
    return *panel.findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(channel));
}

QStringList shown(const QWidget &panel)
{
    QStringList texts;
    for (int n = 0; n < Channels; ++n)
        texts << box(panel, n).text();
    return texts;
}

QString toggleText(const QWidget &panel)
{
    return panel.findChild<QPushButton *>(Toggle)->text();
}

QStringList names(const char *format, int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QString::fromLatin1(format).arg(n);
    return list;
}

} // namespace

class TestCounterPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void loadsIdleAndExitsWithoutAsking();
    void pollsEveryTick();
    void counts_data();
    void counts();
    void rejectedRepliesChangeNothing_data();
    void rejectedRepliesChangeNothing();
    void clearWhileStopped_data();
    void clearWhileStopped();
    void clearWhilePolling();
    void slowLinePollsEveryOtherTick();
    void layout();
    void screenshots();
};

void TestCounterPanel::loadsIdleAndExitsWithoutAsking()
{
    PanelFixture f;
    auto *panel = f.open<CounterPanel>();
    for (int n = 0; n < Channels; ++n) {
        QVERIFY(!box(*panel, n).isEnabled());
        QVERIFY(box(*panel, n).text().isEmpty());
        QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_Clear_Ch%1").arg(n))->text(),
                 QStringLiteral("清  零"));
    }
    QVERIFY(f.port().writes.isEmpty());
    QVERIFY(!f.port().portOpen());
    QCOMPARE(toggleText(*panel), Read);

    QSignalSpy closed(panel, &PanelBase::panelClosed);
    click(*panel, QStringLiteral("Command_Exit"));
    QCOMPARE(closed.size(), 1);
    QVERIFY(f.prompt.questions.isEmpty());
}

void TestCounterPanel::pollsEveryTick()
{
    PanelFixture f;
    f.selection.SelectAddr = QStringLiteral("12");
    auto *panel = f.open<CounterPanel>();
    tick(*panel); // reading is off
    QVERIFY(f.port().writes.isEmpty());

    click(*panel, Toggle);
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("0C 03 00 08 00 09 05 13"));
    QCOMPARE(f.port().rThreshold(), 23);
    answer(f.port(), Counts);
    f.selection.SelectAddr = QStringLiteral("1"); // read afresh for every poll
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 03 00 08 00 09 04 0E"));
    QCOMPARE(f.port().writes.size(), 2);
}

void TestCounterPanel::counts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("five digits") << Counts << CountsShown;
    // Only the CRC is checked: another function code and address are read the same way.
    QTest::newRow("function 4 from slave 5")
        << hex("05 04 12 0009 0008 0007 0006 0005 0004 0003 0002 0001 97BA")
        << QStringList{"00009", "00008", "00007", "00006", "00005", "00004", "00003", "00002", "00001"};
}

// Every valid reply rewrites all nine boxes, which stay display only.
void TestCounterPanel::counts()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, texts);
    PanelFixture f;
    auto *panel = openReading<CounterPanel>(f, Toggle);
    answer(f.port(), reply);
    QCOMPARE(shown(*panel), texts);
    for (int n = 0; n < Channels; ++n)
        QVERIFY(!box(*panel, n).isEnabled());
}

void TestCounterPanel::rejectedRepliesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QByteArray dataByte = Counts;
    dataByte[10] = char(0x55);
    QByteArray crcByte = Counts;
    crcByte[crcByte.size() - 2] = char(crcByte.at(crcByte.size() - 2) ^ 0x80);
    QTest::newRow("a data byte corrupted") << dataByte;
    QTest::newRow("a CRC byte corrupted") << crcByte;
    QTest::newRow("two replies together") << Counts + Counts;
}

void TestCounterPanel::rejectedRepliesChangeNothing()
{
    QFETCH(QByteArray, reply);
    PanelFixture f;
    auto *panel = openReading<CounterPanel>(f, Toggle);
    answer(f.port(), Counts);
    tick(*panel);
    answer(f.port(), reply);
    QCOMPARE(shown(*panel), CountsShown);
}

void TestCounterPanel::clearWhileStopped_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("frame");
    // Register n itself, not the count register 8 + n.
    QTest::newRow("channel 0") << "Command_Clear_Ch0" << hex("01 06 00 00 00 00 89 CA");
    QTest::newRow("channel 3") << "Command_Clear_Ch3" << hex("01 06 00 03 00 00 79 CA");
    QTest::newRow("channel 8") << "Command_Clear_Ch8" << hex("01 06 00 08 00 00 08 08");
}

// A clear opens the port, sends at once and leaves the port open; reading stays off and
// the count shown stays until a reading shows the cleared one.
void TestCounterPanel::clearWhileStopped()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, frame);
    PanelFixture f;
    auto *panel = openReading<CounterPanel>(f, Toggle);
    answer(f.port(), Counts);
    click(*panel, Toggle);
    QVERIFY(!f.port().portOpen());
    const qsizetype before = f.port().writes.size();

    click(*panel, button);
    settle();
    QCOMPARE(f.port().writes.size(), before + 1);
    QCOMPARE(lastWrite(f.port()), frame);
    QCOMPARE(f.port().rThreshold(), 0);
    QVERIFY(f.port().portOpen());
    QCOMPARE(toggleText(*panel), Read);
    QVERIFY(!timerOf(*panel).isActive());
    QCOMPARE(shown(*panel), CountsShown);
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(f.prompt.errors.isEmpty());

    tick(*panel); // reading is still off
    QCOMPARE(f.port().writes.size(), before + 1);
}

// A clear pressed while a poll's reply is on its way goes out once the reply came; the
// next tick polls again and shows the cleared count.
void TestCounterPanel::clearWhilePolling()
{
    PanelFixture f;
    auto *panel = openReading<CounterPanel>(f, Toggle);
    click(*panel, QStringLiteral("Command_Clear_Ch8"));
    QCOMPARE(f.port().writes.size(), 1);

    answer(f.port(), Counts);
    QCOMPARE(shown(*panel), CountsShown);
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 08 00 00 08 08"));
    QCOMPARE(f.port().rThreshold(), 0);

    settle();
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 03 00 08 00 09 04 0E"));
    answer(f.port(), hex("01 03 12 0000 0007 1234 FFFF 0001 0002 0003 0004 0000 A775"));
    QCOMPARE(box(*panel, 8).text(), QStringLiteral("00000"));
    QVERIFY(f.port().portOpen());
    QCOMPARE(toggleText(*panel), Stop);
}

// At 1200 baud a poll and its reply take about 297 ms, longer than the 200 ms period.
void TestCounterPanel::slowLinePollsEveryOtherTick()
{
    PanelFixture f;
    f.selection.selectbaud = QStringLiteral("1200");
    auto *panel = openReading<CounterPanel>(f, Toggle);
    QCOMPARE(timerOf(*panel).interval(), 200);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 1);
    answer(f.port(), Counts);
    QCOMPARE(shown(*panel), CountsShown);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
}

// Six groups above, three below from the left, each its count, its name and its clear
// button in one column; the toggle closes the lower row at the right.
void TestCounterPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<CounterPanel>();
    checkLayoutRules(*panel);
    checkRow(*panel, names("Text_Ch%1", 0, 5));
    checkRow(*panel, names("Command_Clear_Ch%1", 0, 5));
    checkRow(*panel, names("Text_Ch%1", 6, 8));
    checkRow(*panel, names("Command_Clear_Ch%1", 6, 8));
    for (int n = 0; n < Channels; ++n) {
        checkColumn(*panel, {QStringLiteral("Text_Ch%1").arg(n), QStringLiteral("Command_Clear_Ch%1").arg(n)});
        checkLabelUnder(*panel, QStringLiteral("第%1通道计数").arg(n), QStringLiteral("Text_Ch%1").arg(n));
    }
    for (int n = 6; n < Channels; ++n)
        checkColumn(*panel, {QStringLiteral("Text_Ch%1").arg(n - 6), QStringLiteral("Text_Ch%1").arg(n)});
    checkColumn(*panel, {QStringLiteral("Command_Clear_Ch5"), Toggle});
    const auto *toggle = panel->findChild<QPushButton *>(Toggle);
    QCOMPARE(toggle->parentWidget()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(toggle->y(), panel->findChild<QPushButton *>(QStringLiteral("Command_Clear_Ch6"))->y());
}

void TestCounterPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReading<CounterPanel>(f, Toggle);
    answer(f.port(), Counts);
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2974")));
    QCOMPARE(panel->grab().size(), QSize(661, 309));
    QCOMPARE(box(*panel, 2).text(), QStringLiteral("04660"));
}

QTEST_MAIN(TestCounterPanel)
#include "test_counterpanel.moc"
