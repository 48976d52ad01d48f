// SPDX-License-Identifier: GPL-3.0-or-later
// The four-channel analog output panel of model 2533.

#include "tests/panels/expectedrows.h"
#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/screens.h"

#include "facts/modulefacts.h"
#include "link/typedtext.h"
#include "panels/analog_out/analogoutputpanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

const QByteArray ReadRanges = hex("01 03 00 10 00 04 45 CC");
// Registers 16 … 19 holding codes 0, 1, 4 and 3.
const QByteArray RangesAnswer = hex("01 03 08 00 00 00 01 00 04 00 03 A9 D7");
const QString Picked = QStringLiteral("0～24mA"); // a range the read-back must change or keep

// Channels count from 0 here, but the control names count from 1: channel 0 is Text_Ch1. The
// button that sends it is Command_Ch0, so box and button numbers differ by one. The result is
// dereferenced at once, so channel has to be 0 to 3.
QLineEdit &valueBox(const QWidget &panel, int channel)
{
    return *panel.findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(channel + 1));
}

// The name has a small "ch", unlike Text_Ch, and findChild() matches names exactly. Channel 0 is
// Combo_ch1, and its button Command_Config1 counts from 1 as well.
QComboBox &rangeBox(const QWidget &panel, int channel)
{
    return *panel.findChild<QComboBox *>(QStringLiteral("Combo_ch%1").arg(channel + 1));
}

// The four texts in channel order, so that one comparison against a list covers all the boxes and
// a failure names the index that differs.
QStringList ranges(const QWidget &panel)
{
    QStringList texts;
    for (int c = 0; c < 4; ++c)
        texts << rangeBox(panel, c).currentText();
    return texts;
}

// A panel whose read-back got no answer; the line is free for a press.
AnalogOutputPanel *openUnanswered(PanelFixture &f)
{
    // Opening already sends the read-back, so tests that start here count writes from 1, and a
    // press that sends makes it 2. The port is still open afterwards.
    auto *panel = f.open<AnalogOutputPanel>();
    // Without this the line would still be held for the answer, and a press would be queued
    // instead of sent, as pressWaitsForTheReadBack() shows.
    replyTimePassed(*panel);
    return panel;
}

} // namespace

// Drives the panel through its named controls and compares the frames it leaves on a fake port,
// byte for byte. Each test builds its own PanelFixture, so no panel, port or prompt state passes
// from one to the next. Qt Test runs the private slots in the order declared here and calls a test
// once per row of its _data() slot; a test missing from this list does not run.
class TestAnalogOutputPanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. The layout checks measure texts through font
    // metrics, so the font call has to come before any panel is built.
    void initTestCase() { useToolFont(); }

    void readsRangesWhenOpened();
    void rangeAnswers_data();
    void rangeAnswers();
    void valuePress_data();
    void valuePress();
    void refusedValues_data();
    void refusedValues();
    void rangePress_data();
    void rangePress();
    void refusedRanges_data();
    void refusedRanges();
    void portAfterPresses();
    void pressWaitsForTheReadBack();
    void neverReadsPeriodically();
    void layout_data();
    void layout();
    void everyRangeTextFits();
    void screenshots();
};

void TestAnalogOutputPanel::readsRangesWhenOpened()
{
    PanelFixture f;
    // An address other than the fixture's usual one shows that the selection reaches the frame's
    // first byte.
    f.selection.address = 5;
    auto *panel = f.open<AnalogOutputPanel>();
    QCOMPARE(f.port().writes.size(), 1);
    QCOMPARE(lastWrite(f.port()), hex("05 03 00 10 00 04 44 48"));
    // The length of the whole answer: address, function and byte count, 8 bytes for four
    // registers, 2 of CRC, so 3 + 8 + 2 = 13.
    QCOMPARE(f.port().rThreshold(), 13);
    QVERIFY(f.port().portOpen());
    QCOMPARE(ranges(*panel), QStringList(4, QStringLiteral("0～+5V")));
    for (int c = 0; c < 4; ++c)
        QCOMPARE(valueBox(*panel, c).text(), QStringLiteral("0000"));

    answer(f.port(), hex("05 03 08 00 00 00 01 00 04 00 03 BC E7"));
    QCOMPARE(ranges(*panel), (QStringList{"0～+5V", "0～+10V", "4～20mA", "±10V"}));
    QVERIFY(f.port().portOpen());
    // Still the seven ranges: showing an answer selects among the entries and adds none.
    QCOMPARE(rangeBox(*panel, 0).count(), 7);
}

void TestAnalogOutputPanel::rangeAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("codes 0, 1, 4, 3") << RangesAnswer << QStringList{"0～+5V", "0～+10V", "4～20mA", "±10V"};
    // The high byte is ignored; codes 7 and 0xFF are no range and leave their boxes.
    QTest::newRow("0x0102, 7, 0xFF, 5") << hex("01 03 08 01 02 00 07 00 FF 00 05 32 28")
                                        << QStringList{"±5V", Picked, Picked, "0～20mA"};
    // From here on the whole answer is refused, so all four boxes keep what was picked; there is
    // no partial update.
    QTest::newRow("another function") << hex("01 04 08 00 00 00 01 00 04 00 03 18 0D") << QStringList(4, Picked);
    // 12 of the 13 bytes: all the register data is there and only the last CRC byte is missing.
    QTest::newRow("cut short") << RangesAnswer.left(12) << QStringList(4, Picked);
    // Byte 5 is the high byte of register 17, which the decoding ignores. Read without a CRC
    // check, this answer would still give 0, 1, 4, 3, so only the check can refuse it. The copy is
    // needed because replace() changes the array in place.
    QTest::newRow("corrupted") << QByteArray(RangesAnswer).replace(5, 1, "\x02") << QStringList(4, Picked);
    // The very bytes readsRangesWhenOpened() accepts at address 5; here the panel asked address 1.
    QTest::newRow("from another address") << hex("05 03 08 00 00 00 01 00 04 00 03 BC E7") << QStringList(4, Picked);
}

void TestAnalogOutputPanel::rangeAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, texts);
    PanelFixture f;
    auto *panel = f.open<AnalogOutputPanel>();
    // The boxes start at 0～+5V, which is also the text for code 0. Picking another range before
    // the answer arrives makes a box that was set differ from one left alone.
    for (int c = 0; c < 4; ++c)
        rangeBox(*panel, c).setCurrentText(Picked);
    answer(f.port(), reply);
    QCOMPARE(ranges(*panel), texts);
}

void TestAnalogOutputPanel::valuePress_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("channel 0, 7FFF") << 0 << "7FFF" << hex("01 06 00 14 7F FF A9 BE");
    // Gives the same frame as the row above: a blank after the digits is dropped for sending,
    // though the box keeps it.
    QTest::newRow("a blank after the digits") << 0 << "7FFF " << hex("01 06 00 14 7F FF A9 BE");
    QTest::newRow("channel 1, lower case") << 1 << "abcd" << hex("01 06 00 15 AB CD 26 AB");
    QTest::newRow("channel 2, zero") << 2 << "0000" << hex("01 06 00 16 00 00 68 0E");
    QTest::newRow("channel 3, mixed case, a tab after") << 3 << "00fF\t" << hex("01 06 00 17 00 FF 79 8E");
}

// Four hexadecimal digits are the value, high byte first, sent once to register 0x14 + c;
// the port closes afterwards.
void TestAnalogOutputPanel::valuePress()
{
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(QByteArray, frame);
    PanelFixture f;
    auto *panel = openUnanswered(f);
    valueBox(*panel, channel).setText(text);
    click(*panel, QStringLiteral("Command_Ch%1").arg(channel));
    // The read-back and this press, sent once.
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), frame);
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    // The port closes only after the press has returned, through posted events, so the closed
    // state can be checked only after these are delivered.
    settle();
    QVERIFY(!f.port().portOpen());
    QVERIFY(f.prompt.errors.isEmpty());
    QCOMPARE(valueBox(*panel, channel).text(), text); // kept as typed
}

void TestAnalogOutputPanel::refusedValues_data()
{
    // Read as two pairs of characters, these texts would send 0xFF00, 0x07FF, 0x7F0F,
    // 0x1234, 0x0010, 0x0102 and 0x0000.
    QTest::addColumn<QString>("text");
    QTest::newRow("two digits") << "FF";
    QTest::newRow("a blank in front") << " 7FFF";
    QTest::newRow("a blank inside") << "7F FF";
    QTest::newRow("five digits") << "12345";
    QTest::newRow("letters that are no digits") << "zz10";
    QTest::newRow("a letter inside") << "1G2H";
    QTest::newRow("empty") << "";
    // Four characters long, and its first is a digit to Unicode-aware tests such as
    // QChar::isDigit(), so it takes a check for ASCII digits to refuse it.
    QTest::newRow("a full-width digit") << "７FFF";
}

// Any other text than four digits is refused with one message naming the form; nothing is
// sent and the port stays as it was.
void TestAnalogOutputPanel::refusedValues()
{
    QFETCH(QString, text);
    PanelFixture f;
    auto *panel = openUnanswered(f);
    valueBox(*panel, 1).setText(text);
    // Command_Ch1 sends channel 1, whose box is Text_Ch2.
    click(*panel, QStringLiteral("Command_Ch1"));
    settle();
    QCOMPARE(f.port().writes.size(), 1); // the read-back only
    QVERIFY(f.port().portOpen());
    // Also guards first() below: a failed QCOMPARE leaves the test, so the empty list is never
    // read.
    QCOMPARE(f.prompt.errors.size(), 1);
    const QString &message = f.prompt.errors.first();
    QVERIFY2(message.contains(TypedText::quoted(text)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("0000")) && message.contains(QStringLiteral("FFFF")), qPrintable(message));
    QCOMPARE(valueBox(*panel, 1).text(), text);
}

void TestAnalogOutputPanel::rangePress_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("frame");
    // Channel 2 gives register 0x10 + 2 = 0x12, and 4～20mA is code 4, hence 00 12 00 04.
    QTest::newRow("channel 2, 4～20mA") << 2 << "4～20mA" << hex("01 06 00 12 00 04 28 0C");
    QTest::newRow("channel 0, 0～24mA") << 0 << "0～24mA" << hex("01 06 00 10 00 06 08 0D");
    QTest::newRow("channel 3, ±10V typed") << 3 << "±10V" << hex("01 06 00 13 00 03 38 0E");
}

// The range's code goes to register 0x10 + c; the port stays open and nothing is read back.
void TestAnalogOutputPanel::rangePress()
{
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(QByteArray, frame);
    PanelFixture f;
    auto *panel = openUnanswered(f);
    rangeBox(*panel, channel).setCurrentText(text);
    click(*panel, QStringLiteral("Command_Config%1").arg(channel + 1));
    settle();
    // The read-back and the range write; a third write would mean the panel had read the range
    // back.
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), frame);
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    QVERIFY(f.port().portOpen());
    QCOMPARE(rangeBox(*panel, channel).currentText(), text);
    QVERIFY(f.prompt.errors.isEmpty());
}

// The first three rows are one detail away from a listed text, so the match has to be exact. A
// trailing blank is refused here, although a value text may carry one.
void TestAnalogOutputPanel::refusedRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII tilde") << "0~+5V";
    QTest::newRow("lower case unit") << "4～20ma";
    QTest::newRow("a blank after") << "±5V ";
    QTest::newRow("empty") << "";
}

// A text that is none of the seven would switch the output to 0～+5V: refused with one
// message naming the ranges, and nothing is sent.
void TestAnalogOutputPanel::refusedRanges()
{
    QFETCH(QString, text);
    PanelFixture f;
    auto *panel = openUnanswered(f);
    // Only an editable combo box takes a text that is not in its list; the last check of this
    // test, that the text is kept, depends on that.
    rangeBox(*panel, 1).setCurrentText(text);
    click(*panel, QStringLiteral("Command_Config2"));
    settle();
    QCOMPARE(f.port().writes.size(), 1);
    QCOMPARE(f.prompt.errors.size(), 1);
    const QString &message = f.prompt.errors.first();
    QVERIFY2(message.contains(TypedText::quoted(text)), qPrintable(message));
    for (const char *range : {"0～+5V", "0～+10V", "±5V", "±10V", "4～20mA", "0～20mA", "0～24mA"})
        QVERIFY2(message.contains(QString::fromUtf8(range)), qPrintable(message));
    QCOMPARE(rangeBox(*panel, 1).currentText(), text);
}

// Value presses give the line back, range presses keep it; each opens the port first.
void TestAnalogOutputPanel::portAfterPresses()
{
    PanelFixture f;
    auto *panel = f.open<AnalogOutputPanel>();
    answer(f.port(), RangesAnswer);
    QVERIFY(f.port().portOpen());

    // A press made while the line is still held would wait, so the line is freed before each press
    // for its effect on the port to show.
    lineFree(*panel);
    click(*panel, QStringLiteral("Command_Ch0"));
    settle();
    QVERIFY(!f.port().portOpen());
    lineFree(*panel);
    click(*panel, QStringLiteral("Command_Config1"));
    settle();
    QVERIFY(f.port().portOpen());
    lineFree(*panel);
    click(*panel, QStringLiteral("Command_Ch3"));
    settle();
    QVERIFY(!f.port().portOpen());
    // Opened for the read-back, closed by Command_Ch0, opened by Command_Config1, closed by
    // Command_Ch3. A press that finds the port open adds no second true. The four writes are the
    // read-back and the three presses.
    QCOMPARE(f.port().openCalls, (QList<bool>{true, false, true, false}));
    QCOMPARE(f.port().writes.size(), 4);
}

// A press while the read-back's answer can still come goes out once it came.
void TestAnalogOutputPanel::pressWaitsForTheReadBack()
{
    PanelFixture f;
    auto *panel = f.open<AnalogOutputPanel>();
    click(*panel, QStringLiteral("Command_Ch0"));
    // The press is queued, not dropped: the count stays at 1 until the answer and the silence
    // after it have passed.
    QCOMPARE(f.port().writes.size(), 1);
    answer(f.port(), RangesAnswer);
    QCOMPARE(ranges(*panel), (QStringList{"0～+5V", "0～+10V", "4～20mA", "±10V"}));
    QCOMPARE(f.port().writes.size(), 1); // 3.5 characters of silence after the answer
    replyTimePassed(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    // The untouched box of channel 0 holds 0000, so the queued frame writes 0 to register 0x14.
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 14 00 00 C9 CE"));
}

void TestAnalogOutputPanel::neverReadsPeriodically()
{
    PanelFixture f;
    auto *panel = openUnanswered(f);
    // These ticks fire the same Timer that makes a polling panel send; here they must leave the
    // count at the read-back alone.
    tick(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 1);
    QSignalSpy closed(panel, &PanelBase::panelClosed);
    click(*panel, QStringLiteral("Command_Exit"));
    QCOMPARE(closed.size(), 1);
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(!f.port().portOpen());
}

void TestAnalogOutputPanel::layout_data()
{
    // The blanks around the captions belong to the text: the rows below use these strings to name
    // the frame they expect.
    const QString frame = QStringLiteral("QLIX2533RM测试 ");
    const QString legend = QStringLiteral(" 量程选择 ");
    QList<Placed> controls{
        {QString(), frame, QString(), 8, 8, 505, 185},
        {QString(), legend, QString(), 520, 8, 129, 185},
        {QString(), QStringLiteral("0x0000 --- 零点"), legend, 16, 32, -1, -1},
        {QString(), QStringLiteral("0x7FFF --- 半程"), legend, 16, 56, -1, -1},
        {QString(), QStringLiteral("0xFFFF --- 满程"), legend, 16, 80, -1, -1},
        {QStringLiteral("Command_Exit"), QStringLiteral("退    出"), QString(), 568, 272, 73, 25},
    };
    // The headings are 128, 120 and 112 apart, so no single step gives them. The other columns
    // step by 120: a (Hex) label stands 80 right of its value box (16 + 80 = 96), a range box 32
    // right of it (16 + 32 = 48).
    constexpr std::array<int, 4> headings{48, 176, 296, 408};
    constexpr std::array<int, 4> boxes{16, 136, 256, 376};
    constexpr std::array<int, 4> hexLabels{96, 216, 336, 456};
    constexpr std::array<int, 4> rangeBoxes{48, 168, 288, 408};
    for (int c = 0; c < 4; ++c) {
        const auto n = QString::number(c);
        const auto n1 = QString::number(c + 1);
        // n counts from 0 and n1 from 1, and the names mix them: channel 0 has Text_Ch1,
        // Label_Hex0, Command_Ch0, Label_Range0, Combo_ch1 and Command_Config1.
        controls << Placed{QString(), "通道" + n, frame, headings.at(c), 24, -1, -1}
                 << Placed{"Text_Ch" + n1, "0000", frame, boxes.at(c), 48, 73, 21}
                 << Placed{"Label_Hex" + n, "(Hex)", frame, hexLabels.at(c), 48, -1, -1}
                 << Placed{"Command_Ch" + n, "输    出", frame, boxes.at(c), 72, 105, 25}
                 << Placed{"Label_Range" + n, "量程", frame, boxes.at(c), 120, -1, -1}
                 << Placed{"Combo_ch" + n1, "0～+5V", frame, rangeBoxes.at(c), 120, 73, 21}
                 << Placed{"Command_Config" + n1, "配    置", frame, boxes.at(c), 144, 105, 25};
    }
    controls << ExpectedRows::twoButtonConfig(QStringLiteral("QLIX2533RM配置 "), 8, 200);
    addPlacedRows(controls);
}

// Runs once per row on a fresh, unanswered panel, which is why the rows expect 0000 and 0～+5V.
// checkPlaced() looks at the row's control, checkLayoutRules() at the whole window each time.
void TestAnalogOutputPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<AnalogOutputPanel>();
    checkPlaced(*panel);
    checkLayoutRules(*panel);
}

void TestAnalogOutputPanel::screenshots()
{
    PanelFixture f;
    auto *panel = f.open<AnalogOutputPanel>();
    answer(f.port(), RangesAnswer);
    valueBox(*panel, 0).setText(QStringLiteral("7FFF"));
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2533")));
    checkFormBelowMenuBar(*panel, QSize(661, 309));
    // Code 4 for channel 2 in the answer, so the picture was taken with the read-back shown and
    // not the starting ranges.
    QCOMPARE(rangeBox(*panel, 2).currentText(), QStringLiteral("4～20mA"));
}

// The macro needs only the class declaration above, so a member may still be defined after it.
QTEST_MAIN(TestAnalogOutputPanel)
// The boxes keep the sizes of the layout table, and each range text still shows whole.
void TestAnalogOutputPanel::everyRangeTextFits()
{
    PanelFixture f;
    auto *panel = f.open<AnalogOutputPanel>();
    // The texts come from the module facts, not from a list kept here, so a range added there is
    // measured too.
    for (const QString &range : ModuleFacts::outputRanges().texts()) {
        // Counts from 1 to build the control names directly, without rangeBox().
        for (int c = 1; c <= 4; ++c)
            panel->findChild<QComboBox *>(QStringLiteral("Combo_ch%1").arg(c))->setCurrentText(range);
        // One pass per text is enough, as all four boxes show it. For an editable box the rule
        // adds 4 pixels of margin and the part beside the edit field: in a 73 pixel box with a 50
        // pixel field, a text may be 46 wide (46 + 4 + 23 = 73).
        checkLayoutRules(*panel);
    }
}

#include "test_analogoutputpanel.moc"
