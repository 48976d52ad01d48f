// SPDX-License-Identifier: GPL-3.0-or-later
// The address and rate configuration frame, in its one-button and two-button designs.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/openmodel.h"
#include "tests/support/screens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Opens module panels on a fake port and checks which address and rate texts their configuration
// frames accept, what bytes a button sends and what follows the write. A test sets the selection,
// the prompt's answer or the line on a PanelFixture first, because the panel works from them once
// it is opened. It then types into the boxes that boxesOf names for the button, clicks, and
// compares what the fixture's port and prompt recorded. The one-button design packs address and
// rate into one register write, while the two-button design writes each to a register of its own,
// so the tables give separate frames and boxes for the two.
Q_DECLARE_METATYPE(LineKind)

namespace {

// The tests compare the whole list of questions with this one text, so a missing notice, a second
// one or any other question fails them.
const QString Repower = QStringLiteral("请给设备重新上电使配置有效！");

// The name must be that of a combo box somewhere below the panel: findChild searches all levels
// and gives null on a miss, and the pointer is dereferenced without a check.
QComboBox &box(const QWidget &panel, const QString &name)
{
    return *panel.findChild<QComboBox *>(name);
}

// The address and rate boxes of a design, by the button that is pressed.
struct Boxes {
    QString address;
    QString rate;
};

// Only the numbered buttons go with numbered boxes. The one-button Command_Config and the
// two-button Command_Addr and Command_Baud share the named pair, so the button alone decides and
// no model code is needed.
Boxes boxesOf(const QString &button)
{
    if (button == QLatin1String("Command1") || button == QLatin1String("Command2"))
        return {QStringLiteral("Combo1"), QStringLiteral("Combo2")};
    return {QStringLiteral("Combo_Addr"), QStringLiteral("Combo_Baud")};
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Each test
// function builds its own PanelFixture, so port records, prompts and selection never carry over
// from one row to the next.
class TestConfigFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so every panel here is opened after
    // the font is set.
    void initTestCase() { useToolFont(); }

    void writes_data();
    void writes();
    void okClosesPanelAndPort_data();
    void okClosesPanelAndPort();
    void readingGoesOnAfterCancel();
    void refusedInput_data();
    void refusedInput();
    void returnKeepsTypedText();
    void rateOfAFixedLine_data();
    void rateOfAFixedLine();
    void failingPortShowsNoRepowerNotice();
    void boxes_data();
    void boxes();
    void boxesStartAtTheModule_data();
    void boxesStartAtTheModule();
    void placement_data();
    void placement();
};

// The frames are Modbus function 06 writes: module address, function, register, value, then the
// CRC with its low byte first. With one button, register 0 takes the address in the high byte and
// a rate code in the low byte, so 5 at 9600 gives 05 06. A frame always goes to the address the
// module has now (selectAddr), not to the one being written.
void TestConfigFrame::writes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("selectAddr");
    QTest::addColumn<QString>("selectBaud");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("addressText"); // null: the box is left as it starts
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QByteArray>("frame");
    // Whether the port stays open depends on the button and the model, so it is given for each row
    // and not derived from the design.
    QTest::addColumn<bool>("portOpenAfter");

    QTest::newRow("one-button 5 at 9600") << "2238" << "1" << "9600" << "Command_Config" << "5" << "9600"
                                          << hex("01 06 00 00 05 06 0A 98") << false;
    // Blanks around either value are ignored alike.
    QTest::newRow("one-button blanks around both") << "2238" << "1" << "9600" << "Command_Config" << " 5 " << " 9600 "
                                                   << hex("01 06 00 00 05 06 0A 98") << false;
    // The tab counts as a blank too, and the frame is the same as for a plain 9600.
    QTest::newRow("two-button rate with blanks") << "2117" << "1" << "9600" << "Command1" << "1" << "9600\t"
                                                 << hex("01 06 00 0C 00 18 49 C3") << false;
    QTest::newRow("one-button 28800 is code 8") << "2239" << "1" << "9600" << "Command_Config" << "5" << "28800"
                                                << hex("01 06 00 00 05 08 8B 5C") << false;
    // The upper ends of both lists: 254 is FE and 115200 is code 0B, giving the value FE 0B.
    QTest::newRow("one-button 254 at 115200") << "2412" << "1" << "9600" << "Command_Config" << "254" << "115200"
                                              << hex("01 06 00 00 FE 0B 88 6D") << false;
    // The two-button rate goes to register 0C and uses other codes than the one-button design:
    // 9600 is 00 18 here but 06 there.
    QTest::newRow("two-button rate 9600") << "2117" << "1" << "9600" << "Command1" << "1" << "9600"
                                          << hex("01 06 00 0C 00 18 49 C3") << false;
    // The address goes to register 0B as a plain number, 64 being 00 40. The frame starts with 03
    // because the module still answers at its old address. The rate box is filled too, but its
    // value does not enter the frame.
    QTest::newRow("two-button address 64 on 2117") << "2117" << "3" << "9600" << "Command2" << "64" << "9600"
                                                   << hex("03 06 00 0B 00 40 F8 1A") << true;
    QTest::newRow("two-button address 64 on 2246") << "2246" << "3" << "9600" << "Command2" << "64" << "9600"
                                                   << hex("03 06 00 0B 00 40 F8 1A") << true;
    QTest::newRow("two-button address 64 on 2371") << "2371" << "3" << "9600" << "Command2" << "64" << "9600"
                                                   << hex("03 06 00 0B 00 40 F8 1A") << true;
    QTest::newRow("two-button address 64 on 2533") << "2533" << "3" << "9600" << "Command2" << "64" << "9600"
                                                   << hex("03 06 00 0B 00 40 F8 1A") << true;
    // The bytes are the same as for Command2 in the rows above, but this model's address button
    // closes the port after the write.
    QTest::newRow("two-button address 64 on 2418") << "2418" << "3" << "9600" << "Command_Addr" << "64" << "9600"
                                                   << hex("03 06 00 0B 00 40 F8 1A") << false;
    QTest::newRow("two-button rate 9600 on 2424") << "2424" << "1" << "9600" << "Command_Baud" << "1" << "9600"
                                                  << hex("01 06 00 0C 00 18 49 C3") << false;
    // One value changed alone: the one button writes the module's own other value back.
    QTest::newRow("one-button rate alone, 2412 at 6") << "2412" << "6" << "9600" << "Command_Config" << QString()
                                                      << "19200" << hex("06 06 00 00 06 07 CA 1F") << false;
    // The frame is sent to 0C, the current address 12. Its value holds the new address 20 as 14
    // and the code 07, taken from the 19200 at which the untouched rate box started.
    QTest::newRow("one-button address alone, 2427 at 12, 19200") << "2427" << "12" << "19200" << "Command_Config"
                                                                 << "20" << QString() << hex("0C 06 00 00 14 07 C6 15")
                                                                 << false;
}

// Every write ends with the re-power notice; Cancel keeps the panel with the port as the write left it.
void TestConfigFrame::writes()
{
    QFETCH(QString, code);
    QFETCH(QString, selectAddr);
    QFETCH(QString, selectBaud);
    QFETCH(QString, button);
    QFETCH(QString, addressText);
    QFETCH(QString, rateText);
    QFETCH(QByteArray, frame);
    QFETCH(bool, portOpenAfter);
    PanelFixture f;
    // Must come before openModel: the one-button boxes take their starting values from the
    // selection, and the frame its first byte.
    f.selection.address = quint8(selectAddr.toUInt());
    f.selection.baud = selectBaud.toInt();
    // False stands for Cancel. With OK the panel would close, and the visibility and port checks
    // at the end could not be made.
    f.prompt.answer = false;
    PanelBase *panel = openModel(f, code);
    const qsizetype writesBefore = f.port().writes.size(); // the load-time read of some models
    replyTimePassed(*panel); // its reply never came
    const Boxes boxes = boxesOf(button);
    if (!addressText.isNull())
        box(*panel, boxes.address).setCurrentText(addressText);
    if (!rateText.isNull())
        box(*panel, boxes.rate).setCurrentText(rateText);

    click(*panel, button);
    // One click must add exactly one frame. The count is relative because the load may already
    // have written one.
    QCOMPARE(f.port().writes.size(), writesBefore + 1);
    QCOMPARE(lastWrite(f.port()), frame);
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    settle(); // a write that leaves the port open is done when the port says its bytes left
    QCOMPARE(f.prompt.questions, QStringList{Repower});
    QVERIFY(panel->isVisible());
    QCOMPARE(f.port().portOpen(), portOpenAfter);
}

// The boxes are left as they start, since only the closing matters here. Command2 on 2117 leaves
// its port open after the write, so that row shows that OK closes the port as well; in the other
// two rows the write itself closes it.
void TestConfigFrame::okClosesPanelAndPort_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::newRow("one-button") << "2238" << "Command_Config";
    QTest::newRow("two-button address, port left open") << "2117" << "Command2";
    QTest::newRow("two-button rate") << "2371" << "Command1";
}

void TestConfigFrame::okClosesPanelAndPort()
{
    QFETCH(QString, code);
    QFETCH(QString, button);
    PanelFixture f;
    // OK destroys the panel and its port, so both are held by QPointer, which turns null when its
    // object is deleted. A plain pointer would dangle in the checks below.
    QPointer<PanelBase> panel = openModel(f, code);
    QPointer<FakeCommPort> port = &f.port();

    click(*panel, button);
    settle(); // a write that stays open is done once its bytes left
    QCOMPARE(f.prompt.questions, QStringList{Repower}); // and no exit question after it
    // Accepts both outcomes at this moment: the port may be gone already or still exist, but it
    // must not be open.
    QVERIFY(port.isNull() || !port->portOpen());
    finishClosing();
    QVERIFY(panel.isNull());
    QVERIFY(port.isNull());
}

// A configuration write during polling borrows the port without ending the polling: the timer
// keeps running while the port is closed, and the next tick opens it again and sends the usual
// read.
void TestConfigFrame::readingGoesOnAfterCancel()
{
    PanelFixture f;
    f.prompt.answer = false;
    auto *panel = f.open<DigitalInputPanel>();
    click(*panel, QStringLiteral("Command_Data_Read"));

    click(*panel, QStringLiteral("Command1")); // the rate write closes the port
    settle();
    QCOMPARE(f.prompt.questions, QStringList{Repower});
    QVERIFY(!f.port().portOpen());
    // The running timer is what brings the reading back; if the write stopped it, the panel would
    // stay silent after Cancel.
    QVERIFY(timerOf(*panel).isActive());

    replyTimePassed(*panel); // the module's echo
    tick(*panel); // the poll takes the port back
    QVERIFY(f.port().portOpen());
    QCOMPARE(lastWrite(f.port()), hex("01 02 00 00 00 10 79 C6"));
    // The poll asks for 16 inputs (00 10), which fill 2 data bytes. With address, function, byte
    // count and 2 CRC bytes the reply is 7 bytes long, so the threshold must have moved on from
    // the echo length of the write.
    QCOMPARE(f.port().rThreshold(), 7);
}

// Each row has one unacceptable value and a good one in the other box, so the single error can
// only come from the value under test. The named column is a piece of text that the error must
// contain.
void TestConfigFrame::refusedInput_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("addressText");
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QString>("named");

    QTest::newRow("one-button 256") << "2238" << "Command_Config" << "256" << "9600" << "256";
    QTest::newRow("one-button abc") << "2238" << "Command_Config" << "abc" << "9600" << "abc";
    // There is no typed text to quote, so the error must name the field by its label instead.
    QTest::newRow("one-button empty") << "2238" << "Command_Config" << "" << "9600" << "设备ID";
    QTest::newRow("one-button -1") << "2238" << "Command_Config" << "-1" << "9600" << "-1";
    QTest::newRow("one-button 5.0") << "2238" << "Command_Config" << "5.0" << "9600" << "5.0";
    QTest::newRow("one-button rate 14400") << "2238" << "Command_Config" << "5" << "14400" << "14400";
    QTest::newRow("two-button address 300") << "2117" << "Command2" << "300" << "9600" << "300";
    // Only decimal digits are taken. Read as hexadecimal this would be 16, a valid address, and
    // the write would go out.
    QTest::newRow("two-button address 0x10") << "2117" << "Command2" << "0x10" << "9600" << "0x10";
    // The one-button design accepts 28800, but the two-button list lacks it, so the same text is
    // refused here.
    QTest::newRow("two-button rate 28800") << "2117" << "Command1" << "1" << "28800" << "28800";
    QTest::newRow("two-button rate empty") << "2418" << "Command_Baud" << "1" << "" << "波特率";
    QTest::newRow("blank inside the rate") << "2238" << "Command_Config" << "5" << "96 00" << "96 00";
    // A pasted page is quoted by its start, not whole.
    QTest::newRow("long address") << "2238" << "Command_Config" << QString(1000, u'9') << "9600"
                                  << QString(24, u'9') + QStringLiteral("…”");
    // What would turn the message around or break its line is shown as an escape.
    QTest::newRow("tab and bidi override") << "2238" << "Command_Config" << QString::fromUtf8("1\t\u202E0") << "9600"
                                           << QStringLiteral("“1\\t\\u202E0”");
}

// A line whose server fixes its rate cannot follow a module to another: that write is
// refused before anything is sent, and everything else is written as on any line.
void TestConfigFrame::rateOfAFixedLine_data()
{
    // QFETCH can hand over a LineKind only because the type is declared as a metatype at the top.
    QTest::addColumn<LineKind>("line");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("addressText"); // null: the box is left as it starts
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<bool>("written");

    QTest::newRow("raw TCP, one button, new rate") << LineKind::Tcp << "2412" << "Command_Config" << QString() << "19200"
                                                   << false;
    QTest::newRow("gateway, two buttons, new rate") << LineKind::ModbusTcp << "2424" << "Command_Baud" << "1" << "4800"
                                                    << false;
    // The one-button frame always carries a rate code, even when only the address changes. Here
    // the code repeats the rate in use, so the fixed line is no reason to refuse the write.
    QTest::newRow("raw TCP, one button, address at the same rate") << LineKind::Tcp << "2412" << "Command_Config" << "7"
                                                                   << QString() << true;
    QTest::newRow("gateway, two buttons, the same rate") << LineKind::ModbusTcp << "2117" << "Command1" << "1" << "9600"
                                                         << true;
    QTest::newRow("RFC 2217 sets any rate") << LineKind::Rfc2217 << "2412" << "Command_Config" << QString() << "19200"
                                            << true;
}

void TestConfigFrame::rateOfAFixedLine()
{
    QFETCH(LineKind, line);
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(QString, addressText);
    QFETCH(QString, rateText);
    QFETCH(bool, written);
    PanelFixture f;
    // Set before the panel is opened, so that its port is made for this kind of line.
    f.ports.line = line;
    f.selection.address = 1;
    f.prompt.answer = false;
    PanelBase *panel = openModel(f, code);
    replyTimePassed(*panel);
    const qsizetype writesBefore = f.port().writes.size();
    const Boxes boxes = boxesOf(button);
    if (!addressText.isNull())
        box(*panel, boxes.address).setCurrentText(addressText);
    if (!rateText.isNull())
        box(*panel, boxes.rate).setCurrentText(rateText);

    click(*panel, button);
    // For a refused row the count must not move at all, which shows that the check comes before
    // sending.
    QCOMPARE(f.port().writes.size(), writesBefore + (written ? 1 : 0));
    if (written) {
        QVERIFY(f.prompt.errors.isEmpty());
        return;
    }
    // The message names the line, the rate the server fixed and the rate asked for. A refused row
    // therefore needs a rateText; a null one would leave the last part blank.
    QCOMPARE(f.prompt.errors, QStringList{QStringLiteral("COM1 (fake1)：该线路的波特率由服务器设定（9600），本工具不能改为 %1")
                                              .arg(rateText)});
    // The refusal must also leave the port's own rate alone, or later reads would be made at a
    // rate the line does not have.
    QCOMPARE(f.port().baudRate(), 9600);
}

void TestConfigFrame::refusedInput()
{
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(QString, addressText);
    QFETCH(QString, rateText);
    QFETCH(QString, named);
    PanelFixture f;
    PanelBase *panel = openModel(f, code);
    const qsizetype writesBefore = f.port().writes.size();
    // Compared with the state after loading, not with closed, because the models differ in whether
    // loading uses the port.
    const bool openBefore = f.port().portOpen();
    const Boxes boxes = boxesOf(button);
    box(*panel, boxes.address).setCurrentText(addressText);
    box(*panel, boxes.rate).setCurrentText(rateText);

    click(*panel, button);
    QCOMPARE(f.prompt.errors.size(), 1);
    QVERIFY2(f.prompt.errors.first().contains(named), qPrintable(f.prompt.errors.first()));
    QCOMPARE(f.port().writes.size(), writesBefore);
    QCOMPARE(f.port().portOpen(), openBefore);
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(panel->isVisible());
    QCOMPARE(box(*panel, boxes.address).currentText(), addressText); // nothing typed is lost
}

// Return in an editable box neither adds the typed text to the list nor completes it into
// an entry of the list; the write then refuses it as typed.
void TestConfigFrame::returnKeepsTypedText()
{
    PanelFixture f;
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    // An editable QComboBox by default adds the text to its list on Return and completes it
    // inline. The text 960 is a prefix of the entry 9600, so either habit would show up here.
    QComboBox &rate = box(*panel, QStringLiteral("Combo_Baud"));
    const int items = rate.count();
    rate.setFocus();
    rate.lineEdit()->clear();
    QTest::keyClicks(rate.lineEdit(), QStringLiteral("960"));
    QTest::keyClick(rate.lineEdit(), Qt::Key_Return);
    QCOMPARE(rate.currentText(), QStringLiteral("960"));
    QCOMPARE(rate.count(), items);
    // The unchanged count alone would miss an entry replaced by the typed text, so the text is
    // looked up as well.
    QVERIFY(rate.findText(QStringLiteral("960")) < 0);
    click(*panel, QStringLiteral("Command_Config"));
    QCOMPARE(f.prompt.errors.size(), 1);
    QVERIFY(f.port().writes.isEmpty());
}

void TestConfigFrame::failingPortShowsNoRepowerNotice()
{
    PanelFixture f;
    // Makes opening the port fail with this text. The click must then give one error and no
    // notice, since nothing was written that a re-power could put into effect.
    f.ports.refuseOpen = QStringLiteral("in use");
    auto *panel = f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);

    click(*panel, QStringLiteral("Command_Config"));
    QCOMPARE(f.prompt.errors.size(), 1);
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(f.port().writes.isEmpty());
    QVERIFY(panel->isVisible());
}

// The two rate lists differ only in 28800, which the one-button design has and the two-button
// design lacks.
void TestConfigFrame::boxes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("addressBox");
    QTest::addColumn<QString>("rateBox");
    QTest::addColumn<QStringList>("rates");
    const QStringList nine{"1200", "2400", "4800", "9600", "19200", "28800", "38400", "57600", "115200"};
    const QStringList eight{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    QTest::newRow("one-button") << "2238" << "Combo_Addr" << "Combo_Baud" << nine;
    QTest::newRow("two-button numbered") << "2117" << "Combo1" << "Combo2" << eight;
    QTest::newRow("two-button named") << "2424" << "Combo_Addr" << "Combo_Baud" << eight;
}

void TestConfigFrame::boxes()
{
    QFETCH(QString, code);
    QFETCH(QString, addressBox);
    QFETCH(QString, rateBox);
    QFETCH(QStringList, rates);
    PanelFixture f;
    PanelBase *panel = openModel(f, code);

    const QComboBox &address = box(*panel, addressBox);
    QVERIFY(address.isEditable());
    QCOMPARE(address.currentText(), QStringLiteral("1"));
    QCOMPARE(address.count(), 254);
    QCOMPARE(address.itemText(0), QStringLiteral("1"));
    // Entry i holds address i + 1, so 254 entries run from 1 to 254, without 0 and 255.
    QCOMPARE(address.itemText(253), QStringLiteral("254"));

    const QComboBox &rate = box(*panel, rateBox);
    QVERIFY(rate.isEditable());
    QCOMPARE(rate.currentText(), QStringLiteral("9600"));
    QStringList listed;
    for (int i = 0; i < rate.count(); ++i)
        listed << rate.itemText(i);
    // Comparing the whole list checks the order too, and that there are no extra entries.
    QCOMPARE(listed, rates);
}

void TestConfigFrame::boxesStartAtTheModule_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("selectAddr");
    QTest::addColumn<QString>("selectBaud");
    QTest::addColumn<QString>("addressShown");
    QTest::addColumn<QString>("rateShown");
    QTest::newRow("2238 at 6, 19200") << "2238" << "6" << "19200" << "6" << "19200";
    QTest::newRow("2239 at 254, 1200") << "2239" << "254" << "1200" << "254" << "1200";
    QTest::newRow("2412 at 6, 9600") << "2412" << "6" << "9600" << "6" << "9600";
    QTest::newRow("2427 at 12, 19200") << "2427" << "12" << "19200" << "12" << "19200";
    QTest::newRow("2961 at 5, 28800") << "2961" << "5" << "28800" << "5" << "28800";
    QTest::newRow("2974 at 3, 115200") << "2974" << "3" << "115200" << "3" << "115200";
    // A value the box does not list leaves its default.
    QTest::newRow("address 255 is not listed") << "2412" << "255" << "4800" << "1" << "4800";
    // Address and rate fall back separately: here the address returns to 1 while 57600 is still
    // taken over. The next row is the reverse, with 6 kept and 14400 replaced by 9600.
    QTest::newRow("address 0 is not listed") << "2238" << "0" << "57600" << "1" << "57600";
    QTest::newRow("rate 14400 is not listed") << "2412" << "6" << "14400" << "6" << "9600";
    // Each button of the two-button design writes one value: its boxes keep their defaults.
    QTest::newRow("two-button numbered") << "2117" << "6" << "19200" << "1" << "9600";
    QTest::newRow("two-button named") << "2418" << "3" << "1200" << "1" << "9600";
}

// The one button writes address and rate together, so its boxes start at what the module has.
void TestConfigFrame::boxesStartAtTheModule()
{
    QFETCH(QString, code);
    QFETCH(QString, selectAddr);
    QFETCH(QString, selectBaud);
    QFETCH(QString, addressShown);
    QFETCH(QString, rateShown);
    PanelFixture f;
    f.selection.address = quint8(selectAddr.toUInt());
    f.selection.baud = selectBaud.toInt();
    PanelBase *panel = openModel(f, code);
    // Of the models in this table only 2117 has numbered boxes. 2418 has named ones but is still a
    // two-button design, so the rate count below asks for it separately.
    const bool numbered = code == QLatin1String("2117");
    const QComboBox &address = box(*panel, numbered ? QStringLiteral("Combo1") : QStringLiteral("Combo_Addr"));
    const QComboBox &rate = box(*panel, numbered ? QStringLiteral("Combo2") : QStringLiteral("Combo_Baud"));
    QCOMPARE(address.currentText(), addressShown);
    // An editable box can show a text while its index stays elsewhere. Checking the entry at the
    // index proves that the value was selected and not just written into the edit line.
    QCOMPARE(address.itemText(address.currentIndex()), addressShown); // the open list starts on it
    QCOMPARE(rate.currentText(), rateShown);
    QCOMPARE(rate.itemText(rate.currentIndex()), rateShown);
    QCOMPARE(address.count(), 254);
    QCOMPARE(rate.count(), numbered || code == QLatin1String("2418") ? 8 : 9);
}

void TestConfigFrame::placement_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Placed>("placed");
    const QString configure = QStringLiteral("配    置");
    // Adds one row per control, so a misplaced control fails by itself. The row is called by the
    // control's name, or by its text for labels and frames that have no name, as in "2418
    // Combo_Addr" and "2418 设备ID".
    const auto rows = [&](const QString &code, const QList<Placed> &controls) {
        for (const Placed &p : controls)
            QTest::newRow(qPrintable(code + QLatin1Char(' ') + (p.name.isEmpty() ? p.text : p.name))) << code << p;
    };
    // Panels of later models; the digital panels' own layout tests hold their frames.
    const QString f2418 = QStringLiteral("QLIX2418RM配置 ");
    rows(QStringLiteral("2418"), {
        {"", f2418, "", 8, 248, 337, 89},
        {"", "设备ID", f2418, 32, 24, -1, -1},
        {"", "波特率", f2418, 32, 56, -1, -1},
        {"Combo_Addr", "1", f2418, 80, 24, -1, -1},
        {"Combo_Baud", "9600", f2418, 80, 56, -1, -1},
        {"Command_Addr", configure, f2418, 176, 24, -1, -1},
        {"Command_Baud", configure, f2418, 176, 56, -1, -1},
    });
    const QString f2424 = QStringLiteral("QLIX2424RM配置 ");
    rows(QStringLiteral("2424"), {
        {"", f2424, "", 8, 232, 377, 97},
        {"", "设备ID", f2424, 16, 28, -1, -1},
        {"", "波特率", f2424, 16, 60, -1, -1},
        {"Combo_Addr", "1", f2424, 80, 26, -1, -1},
        {"Combo_Baud", "9600", f2424, 80, 58, -1, -1},
        {"Command_Addr", configure, f2424, 176, 24, -1, -1},
        {"Command_Baud", configure, f2424, 176, 56, -1, -1},
    });
    // The blanks at the ends belong to the caption and are not the same for all models: this one,
    // 2961 and 2974 also start with a blank.
    const QString f2427 = QStringLiteral(" QLIX2427RM配置 ");
    rows(QStringLiteral("2427"), {
        {"", f2427, "", 8, 192, 361, 65},
        {"", "设备ID", f2427, 16, 27, -1, -1},
        {"", "波特率", f2427, 144, 27, -1, -1},
        {"Combo_Addr", "1", f2427, 56, 24, -1, -1},
        {"Combo_Baud", "9600", f2427, 184, 24, -1, -1},
        {"Command_Config", configure, f2427, 272, 24, -1, -1},
    });
    const QString f2533 = QStringLiteral("QLIX2533RM配置 ");
    rows(QStringLiteral("2533"), {
        {"", f2533, "", 8, 200, 377, 97},
        {"Combo1", "1", f2533, 64, 24, 73, 21},
        {"Command1", configure, f2533, 176, 56, 73, 25},
    });
    const QString f2961 = QStringLiteral(" QLIX2961RM配置 ");
    rows(QStringLiteral("2961"), {
        {"", f2961, "", 8, 192, 641, 65},
        {"", "设备ID", f2961, 96, 27, -1, -1},
        {"Combo_Baud", "9600", f2961, 288, 24, -1, -1},
        {"Command_Config", configure, f2961, 560, 24, -1, -1},
    });
    const QString f2974 = QStringLiteral(" QLIX2974RM配置 ");
    rows(QStringLiteral("2974"), {
        {"", f2974, "", 8, 200, 641, 57},
        {"", "设备ID", f2974, 96, 25, -1, -1},
        {"", "波特率", f2974, 232, 25, -1, -1},
        {"Combo_Addr", "1", f2974, 144, 24, -1, -1},
        {"Combo_Baud", "9600", f2974, 288, 24, -1, -1},
        {"Command_Config", configure, f2974, 560, 16, -1, -1},
    });
}

void TestConfigFrame::placement()
{
    QFETCH(QString, code);
    PanelFixture f;
    checkPlaced(*openModel(f, code));
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included after it
// because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in the
// same unit.
QTEST_MAIN(TestConfigFrame)
#include "test_configframe.moc"
