// SPDX-License-Identifier: GPL-3.0-or-later
// The nine-channel counter panel of model 2974.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/pollingpanelcheck.h"
#include "tests/support/screens.h"

#include "panels/analog_in/counterpanel.h"

#include <QTest>

using namespace PollingPanelCheck;

namespace {

const QString Read = QStringLiteral("读    取");
const QString Stop = QStringLiteral("停    止");

// Counts 0, 7, 4660, 65535, 1, 2, 3, 4, 5 in a function-3 reply.
const PolledPanel Counters{
    QStringLiteral("Command_Get_Data"),
    9,
    hex("0C 03 00 08 00 09 05 13"),
    hex("01 03 00 08 00 09 04 0E"),
    23,
    hex("01 03 12 0000 0007 1234 FFFF 0001 0002 0003 0004 0005 6776"),
    {"00000", "00007", "04660", "65535", "00001", "00002", "00003", "00004", "00005"},
};

// The counts of Counters with channel 8 at 0.
const QByteArray Channel8Cleared = hex("01 03 12 0000 0007 1234 FFFF 0001 0002 0003 0004 0000 A775");

QString toggleText(const QWidget &panel)
{
    return panel.findChild<QPushButton *>(Counters.toggle)->text();
}

} // namespace

class TestCounterPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void loadsIdle();
    void polls() { pollsEveryTick<CounterPanel>(Counters); }
    void counts_data();
    void counts();
    void rejectedReplies_data() { addRejectedRows(Counters.reply); }
    void rejectedReplies();
    void stopAndStart();
    void slowLine() { slowLinePollsEveryOtherTick<CounterPanel>(Counters); }
    void clearWhileStopped_data();
    void clearWhileStopped();
    void clearWhilePolling();
    void layout();
    void screenshots();
};

void TestCounterPanel::loadsIdle()
{
    loadsIdleAndExitsWithoutAsking<CounterPanel>(Counters);
    PanelFixture f;
    auto *panel = f.open<CounterPanel>();
    for (int n = 0; n < Counters.channels; ++n)
        QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_Clear_Ch%1").arg(n))->text(),
                 QStringLiteral("清  零"));
}

void TestCounterPanel::counts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("five digits") << Counters.reply << Counters.shown;
    QTest::newRow("counting down")
        << hex("01 03 12 0009 0008 0007 0006 0005 0004 0003 0002 0001 6789")
        << QStringList{"00009", "00008", "00007", "00006", "00005", "00004", "00003", "00002", "00001"};
}

void TestCounterPanel::counts()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, texts);
    showsReply<CounterPanel>(Counters, reply, texts);
}

void TestCounterPanel::rejectedReplies()
{
    QFETCH(QByteArray, rejected);
    rejectedReplyChangesNothing<CounterPanel>(Counters, rejected);
}

void TestCounterPanel::stopAndStart()
{
    valuesStayAcrossStopAndStart<CounterPanel>(
        Counters, Channel8Cleared,
        {"00000", "00007", "04660", "65535", "00001", "00002", "00003", "00004", "00000"});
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
    auto *panel = openReading<CounterPanel>(f, Counters.toggle);
    answer(f.port(), Counters.reply);
    click(*panel, Counters.toggle);
    QVERIFY(!f.port().portOpen());
    const qsizetype before = f.port().writes.size();

    click(*panel, button);
    replyTimePassed(*panel); // the silence after the reply
    settle();
    QCOMPARE(f.port().writes.size(), before + 1);
    QCOMPARE(lastWrite(f.port()), frame);
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    QVERIFY(f.port().portOpen());
    QCOMPARE(toggleText(*panel), Read);
    QVERIFY(!timerOf(*panel).isActive());
    QCOMPARE(shown(*panel, Counters.channels), Counters.shown);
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
    auto *panel = openReading<CounterPanel>(f, Counters.toggle);
    click(*panel, QStringLiteral("Command_Clear_Ch8"));
    QCOMPARE(f.port().writes.size(), 1);

    answer(f.port(), Counters.reply);
    QCOMPARE(shown(*panel, Counters.channels), Counters.shown);
    replyTimePassed(*panel); // the silence after the reply
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 08 00 00 08 08"));
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo

    replyTimePassed(*panel); // the echo
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 03 00 08 00 09 04 0E"));
    answer(f.port(), Channel8Cleared);
    QCOMPARE(box(*panel, 8).text(), QStringLiteral("00000"));
    QVERIFY(f.port().portOpen());
    QCOMPARE(toggleText(*panel), Stop);
}

// Six groups above, three below from the left, each its count, its name and its clear
// button in one column; the toggle closes the lower row at the right.
void TestCounterPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<CounterPanel>();
    checkLayoutRules(*panel);
    checkRow(*panel, controlNames("Text_Ch%1", {0, 1, 2, 3, 4, 5}));
    checkRow(*panel, controlNames("Command_Clear_Ch%1", {0, 1, 2, 3, 4, 5}));
    checkRow(*panel, controlNames("Text_Ch%1", {6, 7, 8}));
    checkRow(*panel, controlNames("Command_Clear_Ch%1", {6, 7, 8}));
    for (int n = 0; n < Counters.channels; ++n) {
        checkColumn(*panel, {QStringLiteral("Text_Ch%1").arg(n), QStringLiteral("Command_Clear_Ch%1").arg(n)});
        checkLabelUnder(*panel, QStringLiteral("第%1通道计数").arg(n), QStringLiteral("Text_Ch%1").arg(n));
    }
    for (int n = 6; n < Counters.channels; ++n)
        checkColumn(*panel, controlNames("Text_Ch%1", {n - 6, n}));
    checkColumn(*panel, {QStringLiteral("Command_Clear_Ch5"), Counters.toggle});
    const auto *toggle = panel->findChild<QPushButton *>(Counters.toggle);
    QCOMPARE(toggle->parentWidget()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(toggle->y(), panel->findChild<QPushButton *>(QStringLiteral("Command_Clear_Ch6"))->y());
}

void TestCounterPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReading<CounterPanel>(f, Counters.toggle);
    answer(f.port(), Counters.reply);
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2974")));
    checkFormBelowMenuBar(*panel, QSize(661, 309));
    QCOMPARE(box(*panel, 2).text(), QStringLiteral("04660"));
}

QTEST_MAIN(TestCounterPanel)
#include "test_counterpanel.moc"
