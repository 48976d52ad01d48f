// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's half of a half-duplex line: nothing goes out behind a frame still in the port;
// once a frame has left, the line is its answer's (a reply, or a write's echo) for the
// answer's time, and a reply is followed by 3.5 characters of silence. Writes wait their
// turn and count only once their bytes left the port.

#include "tests/panels/openmodel.h"

#include "kit/circleindicator.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString Read = QStringLiteral("读    取");
const QString Stop = QStringLiteral("停    止");
const QString Repower = QStringLiteral("请给设备重新上电使配置有效！");

QString captionOf(const QWidget &panel, const QString &button)
{
    return panel.findChild<QPushButton *>(button)->text();
}

} // namespace

class TestHalfDuplex : public QObject
{
    Q_OBJECT

private slots:
    void lineBelongsToTheReply_data();
    void lineBelongsToTheReply();
    void silenceRunsOutOnTheClock_data();
    void silenceRunsOutOnTheClock();
    void writeInTheSilenceWaitsForItsEnd();
    void noPollWhileAFrameIsQueued();
    void bytesTakenWhileThePollIsInThePort();
    void writeBehindAPollStillInThePort_data();
    void writeBehindAPollStillInThePort();
    void echoHoldsTheLine_data();
    void echoHoldsTheLine();
    void tickTakesAWholeReplyFirst_data();
    void tickTakesAWholeReplyFirst();
    void writeWaitsForTheReplyTime();
    void stopAndExitWaitForADeferredWrite();
    void stopLeavesTheLineToTheReply();
    void noticeOutsideTheLinesCallbacks();
    void stalledWriteThatStaysOpen();
    void stalledWriteBeforeAClose();
    void failureWhileAFailureIsShown();
};

void TestHalfDuplex::lineBelongsToTheReply_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("latency");
    QTest::addColumn<int>("replyTime");
    QTest::addColumn<int>("silence");
    // The request's 8 and the reply's bytes at 10 bits a byte, 35 bits before the reply, and
    // 40 ms for the module to start answering; 35 bits of silence after a reply.
    // 2117: a 7-byte reply, which fits its period at every rate.
    QTest::newRow("2117 at 9600") << "2117" << "9600" << 200 << 0 << 60 << 4;    // 15.6 + 3.6 + 40
    QTest::newRow("2117 at 1200") << "2117" << "1200" << 500 << 0 << 195 << 30;  // 125 + 29.2 + 40
    // Eight registers: a 21-byte reply that outlasts the 200 ms of the slow rates.
    QTest::newRow("2412 at 1200") << "2412" << "1200" << 200 << 0 << 311 << 30;  // 241.7 + 29.2 + 40
    QTest::newRow("2412 at 115200") << "2412" << "115200" << 100 << 0 << 43 << 1; // 2.5 + 0.3 + 40
    // A module the search found slow to start answering is given that much more.
    QTest::newRow("2117 at 9600, found 80 ms late") << "2117" << "9600" << 200 << 80 << 140 << 4;
    QTest::newRow("2412 at 1200, found 60 ms late") << "2412" << "1200" << 200 << 60 << 371 << 30;
}

// The reply's time counts from the poll leaving the port. A tick within it, or within the
// silence after a reply, sends nothing; the tick after them polls.
void TestHalfDuplex::lineBelongsToTheReply()
{
    QFETCH(QString, code);
    QFETCH(QString, rate);
    QFETCH(int, period);
    QFETCH(int, latency);
    QFETCH(int, replyTime);
    QFETCH(int, silence);
    PanelFixture f;
    f.selection.baud = rate.toInt();
    f.selection.latency = std::chrono::milliseconds(latency);
    PanelBase *panel = openModel(f, code);
    lineFree(*panel); // of a load-time read
    const qsizetype before = f.port().writes.size();
    click(*panel, panel->model().readingToggle);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 1);
    QCOMPARE(timerOf(*panel).interval(), period);
    settle();
    QCOMPARE(lineTimerOf(*panel).interval(), replyTime);
    QVERIFY(lineTimerOf(*panel).isActive());

    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 1);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 2);

    answer(f.port(), QByteArray(f.port().rThreshold(), '\0')); // a reply, valid or not
    QCOMPARE(lineTimerOf(*panel).interval(), silence);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 2);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), before + 3);
}

void TestHalfDuplex::silenceRunsOutOnTheClock_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("silence");
    QTest::newRow("2117 at 9600") << "2117" << "9600" << 4;
    QTest::newRow("2117 at 1200") << "2117" << "1200" << 30;
    QTest::newRow("2412 at 115200") << "2412" << "115200" << 1;
}

// The silence after a reply that nothing waits for keeps no timer, which would wake the tool
// once more at every poll: it runs out on the line's clock, and a tick polls only once it has.
void TestHalfDuplex::silenceRunsOutOnTheClock()
{
    QFETCH(QString, code);
    QFETCH(QString, rate);
    QFETCH(int, silence);
    PanelFixture f;
    f.selection.baud = rate.toInt();
    PanelBase *panel = openModel(f, code);
    lineFree(*panel); // of a load-time read
    click(*panel, panel->model().readingToggle);
    tick(*panel);
    settle();
    const qsizetype polled = f.port().writes.size();

    answer(f.port(), QByteArray(f.port().rThreshold(), '\0'));
    QVERIFY(!lineTimerOf(*panel).isActive());
    TestLineClock::now += std::chrono::milliseconds(silence) - std::chrono::nanoseconds(1);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), polled);
    TestLineClock::now += std::chrono::nanoseconds(1);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), polled + 1);
}

// A write pressed in that silence waits for what is left of it, which the line's timer keeps.
void TestHalfDuplex::writeInTheSilenceWaitsForItsEnd()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    settle();
    answer(f.port(), hex("01 02 01 05 61 8B"));
    TestLineClock::now += std::chrono::milliseconds(1); // of the 4 ms at 9600
    click(*panel, QStringLiteral("Command_DO3"));
    QCOMPARE(f.port().writes.size(), 1);
    QTimer &line = lineTimerOf(*panel);
    QVERIFY(line.isActive());
    QCOMPARE(line.interval(), 3);
    line.stop();
    QMetaObject::invokeMethod(&line, "timeout");
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 03 FF 00 7C 3A"));
}

// A stalled adapter: the poll before has not left, so no poll is queued behind it, however
// long it takes; its reply's time starts once it has left.
void TestHalfDuplex::noPollWhileAFrameIsQueued()
{
    PanelFixture f;
    auto *panel = openReading<DigitalInputPanel>(f);
    lineFree(*panel);
    f.port().stallWrites = true;
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    QVERIFY(!lineTimerOf(*panel).isActive()); // the port's own watchdog bounds the stall
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);

    f.port().finishWriting();
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 3);
}

// A whole reply's worth of bytes comes in while the poll is still in a stalled port: a late
// answer to the poll before, or noise, not the poll's reply. Neither the next poll nor a write
// pressed meanwhile is queued behind the poll; the poll's reply's time starts once it has left.
void TestHalfDuplex::bytesTakenWhileThePollIsInThePort()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    lineFree(*panel);
    f.port().stallWrites = true;
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    click(*panel, QStringLiteral("Command_DO0"));
    answer(f.port(), hex("01 02 01 05 61 8B"));
    replyTimePassed(*panel); // the silence after the bytes, were it counted
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);

    f.port().finishWriting();
    f.port().stallWrites = false;
    settle();
    QVERIFY(lineTimerOf(*panel).isActive()); // the poll's reply can come now
    QCOMPARE(f.port().writes.size(), 2);
    replyTimePassed(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 00 FF 00 8C 3A"));
}

void TestHalfDuplex::writeBehindAPollStillInThePort_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("write");
    QTest::newRow("2371 output, port closed after") << "2371" << "Command_Data_Read" << "Command_DO3"
                                                    << hex("01 05 00 03 FF 00 7C 3A");
    QTest::newRow("2974 clear, port left open") << "2974" << "Command_Get_Data" << "Command_Clear_Ch0"
                                                << hex("01 06 00 00 00 00 89 CA");
    QTest::newRow("2412 address and rate") << "2412" << "Command_Get_Data" << "Command_Config"
                                           << hex("01 06 00 00 01 06 08 58");
}

// A write pressed while the poll before it is still in the port goes out only once the poll
// has left and its reply's time has passed: never back to back with it as one long frame.
void TestHalfDuplex::writeBehindAPollStillInThePort()
{
    QFETCH(QString, code);
    QFETCH(QString, toggle);
    QFETCH(QString, button);
    QFETCH(QByteArray, write);
    PanelFixture f;
    PanelBase *panel = openModel(f, code);
    lineFree(*panel);
    click(*panel, toggle);
    f.port().stallWrites = true;
    tick(*panel);
    const qsizetype polled = f.port().writes.size();

    click(*panel, button);
    replyTimePassed(*panel); // however long the stall lasts
    QCOMPARE(f.port().writes.size(), polled);
    f.port().finishWriting();
    f.port().stallWrites = false;
    QCOMPARE(f.port().writes.size(), polled);
    QVERIFY(lineTimerOf(*panel).isActive()); // the poll's reply can come now
    replyTimePassed(*panel);
    QCOMPARE(f.port().writes.size(), polled + 1);
    QCOMPARE(lastWrite(f.port()), write);
    settle();
    QVERIFY(f.prompt.errors.isEmpty());
}

void TestHalfDuplex::echoHoldsTheLine_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("latency");
    QTest::addColumn<int>("echoTime");
    // The write's 8 bytes, 3.5 characters, the 8-byte echo and 40 ms, and what the module
    // was found to take longer.
    QTest::newRow("2371 output at 9600, port closed")
        << "2371" << "Command_Data_Read" << "Command_DO0" << "9600" << 0 << 61;
    QTest::newRow("2974 clear at 1200, port open")
        << "2974" << "Command_Get_Data" << "Command_Clear_Ch0" << "1200" << 0 << 203;
    QTest::newRow("2371 output at 9600, found 80 ms late")
        << "2371" << "Command_Data_Read" << "Command_DO0" << "9600" << 80 << 141;
}

// After a write the line is its echo's for the echo's whole time, whether the write leaves
// the port open or closes it once the echo is in: a poll waits for it, even when the echo
// never comes.
void TestHalfDuplex::echoHoldsTheLine()
{
    QFETCH(QString, code);
    QFETCH(QString, toggle);
    QFETCH(QString, button);
    QFETCH(QString, rate);
    QFETCH(int, latency);
    QFETCH(int, echoTime);
    PanelFixture f;
    f.ports.echoWrites = false;
    f.selection.baud = rate.toInt();
    f.selection.latency = std::chrono::milliseconds(latency);
    PanelBase *panel = openModel(f, code);
    lineFree(*panel);
    click(*panel, toggle);
    click(*panel, button);
    settle();
    const qsizetype written = f.port().writes.size();
    QCOMPARE(lastWrite(f.port()).at(1), char(code == QLatin1String("2371") ? 5 : 6));
    QCOMPARE(lineTimerOf(*panel).interval(), echoTime);

    tick(*panel);
    QCOMPARE(f.port().writes.size(), written);
    replyTimePassed(*panel);
    settle();
    QCOMPARE(f.prompt.errors.size(), 1); // the write was not confirmed
    tick(*panel);
    QCOMPARE(f.port().writes.size(), written + 1);
    QVERIFY(f.port().portOpen());
}

// The reply is in but its receive event has not been delivered when the tick comes, or when
// the reply's time runs out: the reply is taken, judged and shown, instead of being thrown
// away with the next request.
void TestHalfDuplex::tickTakesAWholeReplyFirst_data()
{
    QTest::addColumn<bool>("timeUpFirst");
    QTest::newRow("the tick first") << false;
    QTest::newRow("the reply's time first") << true;
}

void TestHalfDuplex::tickTakesAWholeReplyFirst()
{
    QFETCH(bool, timeUpFirst);
    PanelFixture f;
    f.statusShown = true;
    auto *panel = openReading<DigitalInputPanel>(f);
    settle();
    f.port().deliver(hex("01 02 02 01 00 B8 28")); // input 0 on; its event still queued
    if (timeUpFirst) {
        QTimer &line = lineTimerOf(*panel);
        line.stop();
        QMetaObject::invokeMethod(&line, "timeout");
    }
    tick(*panel);
    QCOMPARE(panel->findChild<CircleIndicator *>(QStringLiteral("Shape_DI0"))->fillColor(), QColor(255, 0, 0));
    QVERIFY(panel->findChild<QLabel *>(QStringLiteral("Label_Status"))->text().startsWith(QStringLiteral("应答 1 ·")));
    QCOMPARE(f.port().writes.size(), 1);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
}

// No reply comes: the write goes out once the reply's time has passed, and the next tick
// after the echo's time polls again.
void TestHalfDuplex::writeWaitsForTheReplyTime()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    click(*panel, QStringLiteral("Command_DO3"));
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 1);
    replyTimePassed(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 03 FF 00 7C 3A"));
    QVERIFY(f.port().portOpen()); // for its echo
    settle();
    QVERIFY(!f.port().portOpen());
    replyTimePassed(*panel);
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
    QCOMPARE(port->writes.size(), 1);
    replyTimePassed(*panel); // the silence after the reply
    QCOMPARE(port->writes.size(), 2);
    QCOMPARE(port->writes.last().bytes, hex("01 05 00 00 FF 00 8C 3A"));
    QVERIFY(panel->isVisible()); // until the echo has confirmed the write
    settle(); // which closes the panel, deleted in a later turn
    QVERIFY(f.prompt.errors.isEmpty());
    QVERIFY(port.isNull() || !port->portOpen());
    QVERIFY(panel.isNull() || !panel->isVisible());
    finishClosing();
    QVERIFY(panel.isNull());
}

// A stop closes the port at once, but the module may be answering the last poll: a write
// pressed next waits for the reply's time, and reading started again finds the line free.
void TestHalfDuplex::stopLeavesTheLineToTheReply()
{
    PanelFixture f;
    auto *panel = openReading<DigitalIoPanel>(f);
    settle();
    click(*panel, QStringLiteral("Command_Data_Read"));
    QVERIFY(!f.port().portOpen());
    click(*panel, QStringLiteral("Command_DO1"));
    QCOMPARE(f.port().writes.size(), 1);
    replyTimePassed(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 01 FF 00 DD FA"));
}

// The two-button address write leaves the port open while the re-power notice is up. The
// notice comes from the event loop once the write is done with, so nothing the question's
// own event loop runs (the line's timer) can close the port under it.
void TestHalfDuplex::noticeOutsideTheLinesCallbacks()
{
    PanelFixture f;
    f.prompt.answer = false;
    auto *panel = f.open<DigitalInputPanel>();
    bool openWhileAsked = false;
    f.prompt.whileAsking = [&] {
        replyTimePassed(*panel);
        openWhileAsked = f.port().portOpen();
    };
    click(*panel, QStringLiteral("Command2"));
    QVERIFY(f.prompt.questions.isEmpty()); // not inside the press either
    settle();
    QCOMPARE(f.prompt.questions, QStringList{Repower});
    QVERIFY(openWhileAsked);
    QVERIFY(f.port().portOpen());
    QVERIFY(f.prompt.errors.isEmpty());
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

// An output write the adapter cannot get out within its bound: the close that follows fails
// it, one message, and the caption names the same action as before.
void TestHalfDuplex::stalledWriteBeforeAClose()
{
    PanelFixture f;
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    f.port().stallWrites = true;
    click(*panel, QStringLiteral("Command_DO0"));
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 00 FF 00 8C 3A"));
    settle();
    QVERIFY(f.prompt.errors.isEmpty()); // within its bound
    replyTimePassed(*panel);
    settle();
    QCOMPARE(f.prompt.errors.size(), 1);
    QCOMPARE(captionOf(*panel, QStringLiteral("Command_DO0")), QStringLiteral("ON"));
    QVERIFY(!f.port().portOpen());

    f.port().stallWrites = false;
    settle();
    click(*panel, QStringLiteral("Command_DO0"));
    settle();
    QCOMPARE(captionOf(*panel, QStringLiteral("Command_DO0")), QStringLiteral("OFF"));
    QCOMPARE(f.prompt.errors.size(), 1);
}

// The adapter is gone while a clear waits behind a poll. While its message is up, the clear
// goes out through the message's event loop, cannot leave either, and its close fails too:
// no second message, but that failure frees the line as the first did, so that once the
// adapter sends again, the next press goes out and the exit closes the panel.
void TestHalfDuplex::failureWhileAFailureIsShown()
{
    PanelFixture f;
    QPointer<CounterPanel> panel = openReading<CounterPanel>(f, QStringLiteral("Command_Get_Data"));
    lineFree(*panel);
    f.port().stallWrites = true;
    tick(*panel);
    click(*panel, QStringLiteral("Command_Clear_Ch0"));
    f.prompt.whileAsking = [&] {
        f.prompt.whileAsking = {};
        replyTimePassed(*panel); // the clear goes out, and its bound passes
    };
    f.port().unplug(QStringLiteral("gone"));
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 00 00 00 89 CA"));
    QCOMPARE(f.prompt.errors.size(), 1);

    f.port().stallWrites = false;
    settle();
    click(*panel, QStringLiteral("Command_Clear_Ch1"));
    lineFree(*panel);
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 01 00 00 D8 0A"));
    click(*panel, QStringLiteral("Command_Exit"));
    QVERIFY(!panel->isVisible());
    QCOMPARE(f.prompt.errors.size(), 1);
}

QTEST_MAIN(TestHalfDuplex)
#include "test_halfduplex.moc"
