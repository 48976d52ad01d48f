// The panel's half of a half-duplex line: polls never talk over a reply that can still be
// arriving, writes wait their turn and count only once their bytes left the port.

#include "tests/panels/openmodel.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString Read = QStringLiteral("读    取");
const QString Stop = QStringLiteral("停    止");
const QString Repower = QStringLiteral("请给设备重新上电使配置有效！");

QTimer &lineTimerOf(const QWidget &panel)
{
    return *panel.findChild<QTimer *>(QStringLiteral("LineTimer"));
}

QString captionOf(const QWidget &panel, const QString &button)
{
    return panel.findChild<QPushButton *>(button)->text();
}

} // namespace

class TestHalfDuplex : public QObject
{
    Q_OBJECT

private slots:
    void tickWaitsForTheReply_data();
    void tickWaitsForTheReply();
    void noPollWhileAFrameIsQueued();
    void writeWaitsForTheReplyTime();
    void stopAndExitWaitForADeferredWrite();
    void stalledWriteThatStaysOpen();
    void stalledWriteBeforeAClose();
};

void TestHalfDuplex::tickWaitsForTheReply_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("replyTime");
    // The request's 8 and the reply's bytes at 10 bits a byte, 35 bits before the reply, 10 ms.
    // 2117: a 7-byte reply, which fits its period at every rate.
    QTest::newRow("2117 at 9600") << "2117" << "9600" << 200 << 30;   // 15.6 + 3.6 + 10
    QTest::newRow("2117 at 1200") << "2117" << "1200" << 500 << 165;  // 125 + 29.2 + 10
    // Eight registers: a 21-byte reply that outlasts the 200 ms of the slow rates.
    QTest::newRow("2412 at 1200") << "2412" << "1200" << 200 << 281;  // 241.7 + 29.2 + 10
    QTest::newRow("2412 at 115200") << "2412" << "115200" << 100 << 13; // 2.5 + 0.3 + 10
}

// A tick while the reply can still be arriving sends nothing; once it has come, or its
// time has passed, the next tick polls.
void TestHalfDuplex::tickWaitsForTheReply()
{
    QFETCH(QString, code);
    QFETCH(QString, rate);
    QFETCH(int, period);
    QFETCH(int, replyTime);
    PanelFixture f;
    f.selection.selectbaud = rate;
    PanelBase *panel = openModel(f, code);
    replyTimePassed(*panel); // of a load-time read
    const qsizetype before = f.port().writes.size();
    click(*panel, panel->model().readingToggle);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 1);
    QCOMPARE(timerOf(*panel).interval(), period);
    QCOMPARE(lineTimerOf(*panel).interval(), replyTime);
    QVERIFY(lineTimerOf(*panel).isActive());

    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 1);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 2);

    answer(f.port(), QByteArray(f.port().rThreshold(), '\0')); // a reply, valid or not, frees the line
    QVERIFY(!lineTimerOf(*panel).isActive());
    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 3);
}

// A stalled adapter: the poll before has not left, so no poll is queued behind it.
void TestHalfDuplex::noPollWhileAFrameIsQueued()
{
    PanelFixture f;
    auto *panel = openReading<DigitalInputPanel>(f);
    f.port().stallWrites = true;
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    f.port().finishWriting();
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 3);
}

// No reply comes: the write goes out once the reply's time has passed, and the next tick
// polls again.
void TestHalfDuplex::writeWaitsForTheReplyTime()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    click(*panel, QStringLiteral("Command_DO3"));
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 1);
    replyTimePassed(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 03 FF 00 7C 3A"));
    QVERIFY(!f.port().portOpen());
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 02 00 00 00 08 79 CC"));
}

// What is pressed after a deferred write waits for it, so the write is never lost.
void TestHalfDuplex::stopAndExitWaitForADeferredWrite()
{
    PanelFixture f;
    QPointer<DigitalIoPanel> panel = openReading<DigitalIoPanel>(f);
    click(*panel, QStringLiteral("Command_DO0"));
    click(*panel, QStringLiteral("Command_Data_Read"));
    QCOMPARE(captionOf(*panel, QStringLiteral("Command_Data_Read")), Read);
    QVERIFY(!timerOf(*panel).isActive());
    QVERIFY(f.port().portOpen());
    click(*panel, QStringLiteral("Command_Exit"));
    QVERIFY(panel->isVisible());

    QPointer<FakeCommPort> port = &f.port();
    answer(*port, hex("01 02 01 05 61 8B"));
    QCOMPARE(port->writes.size(), 2);
    QCOMPARE(port->writes.last().bytes, hex("01 05 00 00 FF 00 8C 3A"));
    QVERIFY(!port->portOpen());
    QCOMPARE(captionOf(*panel, QStringLiteral("Command_DO0")), QStringLiteral("OFF"));
    QVERIFY(!panel->isVisible());
    finishClosing();
    QVERIFY(panel.isNull());
}

// An address write leaves the port open: its notice waits for the port to say the bytes
// left. An adapter that never sends them fails the write once; no notice follows.
void TestHalfDuplex::stalledWriteThatStaysOpen()
{
    PanelFixture f;
    auto *panel = f.open<DigitalInputPanel>();
    f.port().stallWrites = true;
    click(*panel, QStringLiteral("Command2"));
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 0B 00 01 39 C8"));
    settle();
    QVERIFY(f.prompt.questions.isEmpty());
    QCOMPARE(lineTimerOf(*panel).interval(), 259); // 8.3 ms of line time and the 250 ms margin

    replyTimePassed(*panel);
    settle();
    QCOMPARE(f.prompt.errors.size(), 1);
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(!f.port().portOpen());
    QVERIFY(panel->isVisible());

    // Once the adapter sends again, the same press works.
    f.port().stallWrites = false;
    click(*panel, QStringLiteral("Command2"));
    settle();
    QCOMPARE(f.prompt.questions, QStringList{Repower});
    QCOMPARE(f.prompt.errors.size(), 1);
}

// An output write is followed by a close; a close that cannot get the bytes out fails the
// write: one message, and the caption names the same action as before.
void TestHalfDuplex::stalledWriteBeforeAClose()
{
    PanelFixture f;
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    f.port().stallWrites = true;
    click(*panel, QStringLiteral("Command_DO0"));
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 00 FF 00 8C 3A"));
    QCOMPARE(f.prompt.errors.size(), 1);
    QCOMPARE(captionOf(*panel, QStringLiteral("Command_DO0")), QStringLiteral("ON"));
    QVERIFY(!f.port().portOpen());

    f.port().stallWrites = false;
    settle();
    click(*panel, QStringLiteral("Command_DO0"));
    QCOMPARE(captionOf(*panel, QStringLiteral("Command_DO0")), QStringLiteral("OFF"));
    QCOMPARE(f.prompt.errors.size(), 1);
}

QTEST_MAIN(TestHalfDuplex)
#include "test_halfduplex.moc"
