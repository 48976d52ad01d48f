// The seven-channel frequency panel of model 2961.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/screens.h"

#include "panels/analog_in/frequencypanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int Channels = 7;
const QString Toggle = QStringLiteral("Command_Data_Read");

// Registers 0, 500, 999, 1000, 12345, 65535 and 7 Hz in a function-4 reply.
const QByteArray Readings = hex("01 04 0E 0000 01F4 03E7 03E8 3039 FFFF 0007 A924");
const QStringList ReadingsShown{".0000 KHz",   ".5000 KHz",   ".9990 KHz", "1.0000 KHz",
                                "12.3450 KHz", "65.5350 KHz", ".0070 KHz"};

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

QStringList names(const char *format, std::initializer_list<int> channels)
{
    QStringList list;
    for (int n : channels)
        list << QString::fromLatin1(format).arg(n);
    return list;
}

} // namespace

class TestFrequencyPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void loadsIdleAndExitsWithoutAsking();
    void pollsEveryTick();
    void readings_data();
    void readings();
    void rejectedRepliesChangeNothing_data();
    void rejectedRepliesChangeNothing();
    void valuesStayAcrossStopAndStart();
    void slowLinePollsEveryOtherTick();
    void layout();
    void screenshots();
};

void TestFrequencyPanel::loadsIdleAndExitsWithoutAsking()
{
    PanelFixture f;
    auto *panel = f.open<FrequencyPanel>();
    for (int n = 0; n < Channels; ++n) {
        QVERIFY(!box(*panel, n).isEnabled());
        QVERIFY(box(*panel, n).text().isEmpty());
    }
    QVERIFY(f.port().writes.isEmpty());
    QVERIFY(!f.port().portOpen());
    QCOMPARE(panel->findChild<QPushButton *>(Toggle)->text(), QStringLiteral("读    取"));

    QSignalSpy closed(panel, &PanelBase::panelClosed);
    click(*panel, QStringLiteral("Command_Exit"));
    QCOMPARE(closed.size(), 1);
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(!f.port().portOpen());
}

void TestFrequencyPanel::pollsEveryTick()
{
    PanelFixture f;
    f.selection.SelectAddr = QStringLiteral("12");
    auto *panel = f.open<FrequencyPanel>();
    tick(*panel); // reading is off
    QVERIFY(f.port().writes.isEmpty());

    click(*panel, Toggle);
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("0C 04 00 00 00 07 B0 D5"));
    QCOMPARE(f.port().rThreshold(), 19);
    answer(f.port(), Readings);
    f.selection.SelectAddr = QStringLiteral("1"); // read afresh for every poll
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 04 00 00 00 07 B1 C8"));
    QCOMPARE(f.port().writes.size(), 2);
}

void TestFrequencyPanel::readings_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("hertz as kilohertz") << Readings << ReadingsShown;
    // Only the CRC is checked: another function code and address are read the same way.
    QTest::newRow("function 3 from slave 9")
        << hex("09 03 0E 0001 0002 0003 0004 0005 0006 0007 5D1D")
        << QStringList{".0010 KHz", ".0020 KHz", ".0030 KHz", ".0040 KHz", ".0050 KHz", ".0060 KHz", ".0070 KHz"};
}

// Every valid reply rewrites all seven boxes, which stay display only.
void TestFrequencyPanel::readings()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, texts);
    PanelFixture f;
    auto *panel = openReading<FrequencyPanel>(f, Toggle);
    answer(f.port(), reply);
    QCOMPARE(shown(*panel), texts);
    for (int n = 0; n < Channels; ++n)
        QVERIFY(!box(*panel, n).isEnabled());
}

void TestFrequencyPanel::rejectedRepliesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QByteArray dataByte = Readings;
    dataByte[6] = char(0x55);
    QByteArray crcByte = Readings;
    crcByte[crcByte.size() - 1] = char(crcByte.back() ^ 0x01);
    QTest::newRow("a data byte corrupted") << dataByte;
    QTest::newRow("a CRC byte corrupted") << crcByte;
    QTest::newRow("a stray byte after the reply") << Readings + hex("00");
}

void TestFrequencyPanel::rejectedRepliesChangeNothing()
{
    QFETCH(QByteArray, reply);
    PanelFixture f;
    auto *panel = openReading<FrequencyPanel>(f, Toggle);
    answer(f.port(), Readings);
    tick(*panel);
    answer(f.port(), reply);
    QCOMPARE(shown(*panel), ReadingsShown);
}

void TestFrequencyPanel::valuesStayAcrossStopAndStart()
{
    PanelFixture f;
    auto *panel = openReading<FrequencyPanel>(f, Toggle);
    answer(f.port(), Readings);
    click(*panel, Toggle);
    QVERIFY(!f.port().portOpen());
    QCOMPARE(shown(*panel), ReadingsShown);

    click(*panel, Toggle);
    tick(*panel);
    QCOMPARE(shown(*panel), ReadingsShown);
    answer(f.port(), hex("01 04 0E 0000 0000 0000 0000 0000 0000 2710 B71B"));
    QCOMPARE(box(*panel, 6).text(), QStringLiteral("10.0000 KHz"));
    QCOMPARE(box(*panel, 0).text(), QStringLiteral(".0000 KHz"));
}

// At 1200 baud a poll and its reply take about 264 ms, longer than the 200 ms period: the
// tick after a poll leaves the line to the reply, and the one after the reply polls.
void TestFrequencyPanel::slowLinePollsEveryOtherTick()
{
    PanelFixture f;
    f.selection.selectbaud = QStringLiteral("1200");
    auto *panel = openReading<FrequencyPanel>(f, Toggle);
    QCOMPARE(timerOf(*panel).interval(), 200);
    QCOMPARE(f.port().writes.size(), 1);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 1);

    answer(f.port(), Readings);
    QCOMPARE(shown(*panel), ReadingsShown);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    replyTimePassed(*panel); // no answer this time
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 3);
}

// Four boxes above three, in columns, each with its name centred beneath it; the toggle
// in its own frame to the right.
void TestFrequencyPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<FrequencyPanel>();
    checkLayoutRules(*panel);
    checkRow(*panel, names("Text_Ch%1", {0, 1, 2, 3}));
    checkRow(*panel, names("Text_Ch%1", {4, 5, 6}));
    for (int column = 0; column < 3; ++column)
        checkColumn(*panel, names("Text_Ch%1", {column, column + 4}));
    checkColumn(*panel, names("Text_Ch%1", {3}));
    for (int n = 0; n < Channels; ++n)
        checkLabelUnder(*panel, QStringLiteral("Ch%1").arg(n), QStringLiteral("Text_Ch%1").arg(n));
    QCOMPARE(box(*panel, 0).parentWidget()->objectName(), QStringLiteral("Frame1"));
    const QWidget *toggleFrame = panel->findChild<QPushButton *>(Toggle)->parentWidget();
    QCOMPARE(toggleFrame->geometry().top(), box(*panel, 0).parentWidget()->geometry().top());
    QVERIFY(toggleFrame->geometry().left() > box(*panel, 0).parentWidget()->geometry().right());
}

void TestFrequencyPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReading<FrequencyPanel>(f, Toggle);
    answer(f.port(), Readings);
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2961")));
    QCOMPARE(panel->grab().size(), QSize(661, 309));
    QCOMPARE(box(*panel, 4).text(), QStringLiteral("12.3450 KHz"));
}

QTEST_MAIN(TestFrequencyPanel)
#include "test_frequencypanel.moc"
