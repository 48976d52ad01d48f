// SPDX-License-Identifier: GPL-3.0-or-later
// The digital output panel of models 2238, 2239 and 2246.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/panelfixture.h"
#include "tests/panels/expectedrows.h"
#include "tests/support/screens.h"

#include "panels/digital/digitaloutputpanel.h"

#include <QPushButton>
#include <QTest>

namespace {

using Model = DigitalOutputPanel::Model;

// Checks that pressing an output button writes one coil frame and that the button's caption
// follows only what the module confirms. A caption names the next action, not the state: it starts
// as "ON" and becomes "OFF" once the echo of the switch-on has come in. A press goes from click()
// to the fake port, settle() or lineFree() lets the echo or the waiting time run, and then the
// caption, the port and the recorded errors are compared. The failure tests make the port refuse
// to open, stall or stay silent, and expect the caption unchanged. The rest covers the placing of
// controls for the three models.
QString caption(const QWidget &panel, int output)
{
    // The button found is used without a check, so output must be one the panel has: 0 up to
    // outputsOf(model) - 1.
    return panel.findChild<QPushButton *>(QStringLiteral("Command_DO%1").arg(output))->text();
}

// Bounds the loops over a panel's buttons. A model other than 2246 counts as having eight outputs,
// so a new sixteen-output model has to be added here.
int outputsOf(Model model)
{
    return model == DigitalOutputPanel::Model2246 ? 16 : 8;
}

} // namespace

class TestDigitalOutputPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void presses_data();
    void presses();
    void portClosedAfterPressEvenIfOpenBefore();
    void pressOnAPortThatCannotOpen();
    void pressesLostBehindAnEcho_data();
    void pressesLostBehindAnEcho();
    void unconfirmedPress_data();
    void unconfirmedPress();
    void layout_data();
    void layout();
    void labelsUnderButtons_data();
    void labelsUnderButtons();
    void screenshots();
};

// frames and captions run in parallel with one entry per press: the frame that the press must
// write, and the caption once its echo is in.
void TestDigitalOutputPanel::presses_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("selectAddr");
    QTest::addColumn<int>("output");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QStringList>("captions");

    // Function 05 writes one coil: FF 00 switches it on and 00 00 switches it off. The two bytes
    // before that are the coil number.
    const QByteArray on0 = hex("01 05 00 00 FF 00 8C 3A");
    const QByteArray off0 = hex("01 05 00 00 00 00 CD CA");
    QTest::newRow("2238 DO0 on, off, on") << DigitalOutputPanel::Model2238 << "1" << 0
                                          << QList<QByteArray>{on0, off0, on0} << QStringList{"OFF", "ON", "OFF"};
    QTest::newRow("2239 DO0 on, off") << DigitalOutputPanel::Model2239 << "1" << 0 << QList<QByteArray>{on0, off0}
                                      << QStringList{"OFF", "ON"};
    QTest::newRow("2239 DO7 on") << DigitalOutputPanel::Model2239 << "1" << 7
                                 << QList<QByteArray>{hex("01 05 00 07 FF 00 3D FB")} << QStringList{"OFF"};
    // The address is the first byte and is covered by the CRC, so both differ from the rows for
    // address 1.
    QTest::newRow("2238 address 7 DO3 on") << DigitalOutputPanel::Model2238 << "7" << 3
                                           << QList<QByteArray>{hex("07 05 00 03 FF 00 7C 5C")} << QStringList{"OFF"};
    // Coils are numbered from 0 straight through both rows of buttons, so DO15 is coil 00 0F and
    // DO8 is coil 00 08.
    QTest::newRow("2246 DO15 on") << DigitalOutputPanel::Model2246 << "1" << 15
                                  << QList<QByteArray>{hex("01 05 00 0F FF 00 BC 39")} << QStringList{"OFF"};
    QTest::newRow("2246 DO8 on") << DigitalOutputPanel::Model2246 << "1" << 8
                                 << QList<QByteArray>{hex("01 05 00 08 FF 00 0D F8")} << QStringList{"OFF"};
    QTest::newRow("2246 DO0 on, off") << DigitalOutputPanel::Model2246 << "1" << 0 << QList<QByteArray>{on0, off0}
                                      << QStringList{"OFF", "ON"};
}

// Each press writes one coil frame on a port it opens; the module's echo confirms it, the
// caption turns over and the port is closed again.
void TestDigitalOutputPanel::presses()
{
    QFETCH(Model, model);
    QFETCH(QString, selectAddr);
    QFETCH(int, output);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QStringList, captions);
    PanelFixture f;
    f.selection.address = quint8(selectAddr.toUInt());
    auto *panel = f.open<DigitalOutputPanel>(model);
    for (int n = 0; n < outputsOf(model); ++n)
        QCOMPARE(caption(*panel, n), QStringLiteral("ON"));

    for (int press = 0; press < frames.size(); ++press) {
        // Kept so that the check after the click can tell that the caption has not moved before
        // the echo.
        const QString before = caption(*panel, output);
        click(*panel, QStringLiteral("Command_DO%1").arg(output));
        // The frame is expected at once, without a wait, because the line is free at the start of
        // each round.
        QCOMPARE(f.port().writes.size(), press + 1);
        QCOMPARE(lastWrite(f.port()), frames.at(press));
        QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
        QCOMPARE(caption(*panel, output), before);            // not before the module said so
        QVERIFY(f.port().portOpen());
        settle(); // the echo
        QCOMPARE(caption(*panel, output), captions.at(press));
        QVERIFY(!f.port().portOpen());
        // Without this the next press would be held back by the silence after the echo, and its
        // frame would not be there right after the click.
        lineFree(*panel);
    }
    // Each press adds two entries, so on, off, on must give six.
    QCOMPARE(f.port().openCalls.size(), 2 * frames.size());
    QVERIFY(f.prompt.errors.isEmpty());
    // A press must turn over its own button only; a mix-up between buttons would show here.
    for (int n = 0; n < outputsOf(model); ++n) {
        if (n != output)
            QCOMPARE(caption(*panel, n), QStringLiteral("ON"));
    }
    // The timer has an interval but is not running: presses alone do not start polling.
    QVERIFY(timerOf(*panel).interval() > 0);
    QVERIFY(!timerOf(*panel).isActive());
}

void TestDigitalOutputPanel::portClosedAfterPressEvenIfOpenBefore()
{
    PanelFixture f;
    // Answers the notice that follows the address write with a refusal, which is what leaves the
    // port open for the press below.
    f.prompt.answer = false;
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2246);
    click(*panel, QStringLiteral("Command2")); // a cancelled address write leaves the port open
    settle();
    QCOMPARE(f.prompt.questions.size(), 1);
    QVERIFY(f.port().portOpen());

    // The press must find a free line, otherwise its frame would wait and the check of the last
    // write would see the address write.
    lineFree(*panel);
    click(*panel, QStringLiteral("Command_DO1"));
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 01 FF 00 DD FA"));
    settle();
    QVERIFY(!f.port().portOpen());
}

// Nothing went out, so the caption keeps naming the same next action; the one message
// says why.
void TestDigitalOutputPanel::pressOnAPortThatCannotOpen()
{
    PanelFixture f;
    // Set before the panel opens its port; further down the refusal is cleared on the port itself.
    f.ports.refuseOpen = QStringLiteral("no such port");
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    click(*panel, QStringLiteral("Command_DO2"));
    QCOMPARE(caption(*panel, 2), QStringLiteral("ON"));
    QCOMPARE(f.prompt.errors.size(), 1);
    QVERIFY(f.port().writes.isEmpty());

    f.port().refuseOpen.clear();
    // The frame checked below is again a switch-on of coil 2, which shows that the failed press
    // did not turn the panel's idea of the output over.
    click(*panel, QStringLiteral("Command_DO2"));
    settle();
    QCOMPARE(caption(*panel, 2), QStringLiteral("OFF"));
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 02 FF 00 2D FA"));
}

void TestDigitalOutputPanel::pressesLostBehindAnEcho_data()
{
    QTest::addColumn<int>("lost");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
}

// A press is confirmed; more presses wait for the line, and the adapter stops before they
// can leave. Each of them tries the port again and is told once as it fails; the caption
// stays what the module confirmed.
void TestDigitalOutputPanel::pressesLostBehindAnEcho()
{
    QFETCH(int, lost);
    PanelFixture f;
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    click(*panel, QStringLiteral("Command_DO0"));
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 00 FF 00 8C 3A"));
    // Set only after the first frame was written, so that one still gets its echo while the later
    // ones get stuck.
    f.port().stallWrites = true;
    for (int press = 0; press < lost; ++press)
        click(*panel, QStringLiteral("Command_DO0"));
    // Lets the echo arrive and then each waiting press go out and fail in turn.
    lineFree(*panel);
    // With three lost presses the port has seen four writes and the user three messages, while the
    // caption still shows the first press as confirmed.
    QCOMPARE(f.port().writes.size(), 1 + lost);
    QCOMPARE(f.prompt.errors.size(), lost);
    QCOMPARE(caption(*panel, 0), QStringLiteral("OFF"));
}

// A module that does not echo the write, or refuses it, leaves the caption as it was, and
// the technician is told which module did not confirm what.
void TestDigitalOutputPanel::unconfirmedPress_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    // One text serves silence and every reply that does not match the write; only a proper
    // exception reply gets a text of its own.
    const QString noEcho = QStringLiteral("地址 1 的模块没有确认输出开关，输出可能未改变");
    QTest::newRow("no echo") << QByteArray() << noEcho;
    QTest::newRow("echo with a wrong CRC") << hex("01 05 00 00 FF 00 8C 3B") << noEcho;
    // This frame and the one from address 02 are well formed, so the CRC alone does not rule them
    // out: coil and address must match too.
    QTest::newRow("echo of another coil") << hex("01 05 00 01 FF 00 DD FA") << noEcho;
    QTest::newRow("echo from another address") << hex("02 05 00 00 FF 00 8C 09") << noEcho;
    // An exception reply carries the function with its top bit set, 05 becoming 85, followed by
    // the code 02 that the message names.
    QTest::newRow("exception 02")
        << hex("01 85 02 C3 51") << QStringLiteral("地址 1 的模块拒绝了输出开关：异常应答 02 非法数据地址，输出可能未改变");
}

void TestDigitalOutputPanel::unconfirmedPress()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    PanelFixture f;
    // Must be set before the panel is opened, so that its port does not confirm the write by
    // itself.
    f.ports.echoWrites = false;
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    click(*panel, QStringLiteral("Command_DO0"));
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 00 FF 00 8C 3A"));
    // The row without a reply delivers nothing at all and leaves the panel to run out its waiting
    // time.
    if (!reply.isEmpty())
        answer(f.port(), reply);
    lineFree(*panel);
    QCOMPARE(caption(*panel, 0), QStringLiteral("ON"));
    QCOMPARE(f.prompt.errors, QStringList{message});
    QVERIFY(!f.port().portOpen());

    // The next press asks for the same: what the module confirmed has not changed.
    f.port().echoWrites = true;
    // A switch-on frame is expected again; had the failed press been counted, this one would send
    // 00 00 instead.
    click(*panel, QStringLiteral("Command_DO0"));
    settle();
    QCOMPARE(lastWrite(f.port()), hex("01 05 00 00 FF 00 8C 3A"));
    QCOMPARE(caption(*panel, 0), QStringLiteral("OFF"));
}

void TestDigitalOutputPanel::layout_data()
{
    using ExpectedRows::EightOutputLefts;
    QTest::addColumn<Model>("model");
    QTest::addColumn<Placed>("placed");
    // Makes one test row per control, so a misplaced one is reported by name. A control without a
    // name is identified by its text, and the frame is added to tell apart equal texts in
    // different frames.
    const auto rows = [](Model model, const QString &code, const QList<Placed> &controls) {
        for (const Placed &p : controls) {
            const QString id = p.name.isEmpty() ? p.text : p.name;
            QTest::newRow(qPrintable(code + QLatin1Char(' ') + id + QLatin1Char('@') + p.frame)) << model << p;
        }
    };
    const QString configure = QStringLiteral("配    置");
    const QString exit = QStringLiteral("退    出");

    // Models 2238 and 2239 share this layout and differ only in their captions and in the width of
    // the configure button, 73 against 75.
    const auto eightOutputPanel = [&](Model model, const QString &code, int configButtonWidth) {
        const QString frame = QStringLiteral("  QLIX%1RM输出测试 ").arg(code);
        const QString config = QStringLiteral(" QLIX%1RM配置 ").arg(code);
        QList<Placed> controls{
            {QString(), frame, QString(), 8, 8, 641, 89},
            {QString(), config, QString(), 8, 208, 641, 49},
            {QString(), QStringLiteral("设备ID"), config, 96, 19, -1, -1},
            {QString(), QStringLiteral("波特率"), config, 240, 19, -1, -1},
            {QStringLiteral("Combo_Addr"), QStringLiteral("1"), config, 144, 16, 73, 21},
            {QStringLiteral("Combo_Baud"), QStringLiteral("9600"), config, 288, 16, 73, 21},
            {QStringLiteral("Command_Config"), configure, config, 560, 16, configButtonWidth, 25},
            {QStringLiteral("Command_Exit"), exit, QString(), 568, 272, 73, 25},
        };
        controls << ExpectedRows::outputs(frame, 7, 32, EightOutputLefts, 64);
        rows(model, code, controls);
    };
    eightOutputPanel(DigitalOutputPanel::Model2238, QStringLiteral("2238"), 73);
    eightOutputPanel(DigitalOutputPanel::Model2239, QStringLiteral("2239"), 75);

    const QString frame2246 = QStringLiteral("QLIX2246RM输出测试 ");
    // The gaps are uneven, 72 in some places and 80 in others, so the positions are listed instead
    // of being computed from a step. Both rows of buttons use them.
    constexpr ExpectedRows::Lefts lefts2246{32, 104, 176, 256, 336, 416, 488, 568};
    QList<Placed> controls2246{
        {QString(), frame2246, QString(), 8, 8, 641, 169},
        {QStringLiteral("Command_Exit"), exit, QString(), 568, 264, 73, 25},
    };
    controls2246 << ExpectedRows::outputs(frame2246, 15, 32, lefts2246, 64)
                 << ExpectedRows::outputs(frame2246, 7, 88, lefts2246, 120)
                 << ExpectedRows::twoButtonConfig(QStringLiteral("QLIX2117RM配置 "), 8, 192);
    rows(DigitalOutputPanel::Model2246, QStringLiteral("2246"), controls2246);
}

void TestDigitalOutputPanel::layout()
{
    QFETCH(Model, model);
    PanelFixture f;
    checkPlaced(*f.open<DigitalOutputPanel>(model));
}

// Model 2239 is left out because layout_data() expects its outputs at the same positions as those
// of 2238.
void TestDigitalOutputPanel::labelsUnderButtons_data()
{
    QTest::addColumn<Model>("model");
    QTest::newRow("2238") << DigitalOutputPanel::Model2238;
    QTest::newRow("2246") << DigitalOutputPanel::Model2246;
}

void TestDigitalOutputPanel::labelsUnderButtons()
{
    QFETCH(Model, model);
    PanelFixture f;
    auto *panel = f.open<DigitalOutputPanel>(model);
    for (int n = 0; n < outputsOf(model); ++n)
        checkLabelUnder(*panel, QStringLiteral("DO%1").arg(n), QStringLiteral("Command_DO%1").arg(n));
}

void TestDigitalOutputPanel::screenshots()
{
    PanelFixture f;
    const QList<std::pair<Model, QString>> panels{
        {DigitalOutputPanel::Model2238, QStringLiteral("panel-2238")},
        {DigitalOutputPanel::Model2239, QStringLiteral("panel-2239")},
        {DigitalOutputPanel::Model2246, QStringLiteral("panel-2246")},
    };
    // All three panels are opened from one fixture; each gets its own press, and the caption is
    // checked before the picture is saved.
    for (const auto &[model, name] : panels) {
        auto *panel = f.open<DigitalOutputPanel>(model);
        click(*panel, QStringLiteral("Command_DO1")); // one output switched on, for the look of "OFF"
        settle();                                     // once the module has confirmed it
        QCOMPARE(caption(*panel, 1), QStringLiteral("OFF"));
        QVERIFY(saveScreen(*panel, name));
    }
}

QTEST_MAIN(TestDigitalOutputPanel)
#include "test_digitaloutputpanel.moc"
