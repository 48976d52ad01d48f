// SPDX-License-Identifier: GPL-3.0-or-later
// The voltage input panel of model 2418, with a range per channel kept in the module.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/screens.h"

#include "panels/analog_in/rangedvoltageinputpanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Plays the module's side of the line against the voltage input panel and checks the bytes the
// panel sends and the texts it shows. Opening the panel sends one read of the range registers; the
// reading toggle and a timer tick then send polls, and a set button writes one range register. The
// helpers ahead of the class look controls up by object name and bring a panel to the state after
// its first poll. The order of steps counts: a request waits until the line is free, so a reply's
// time, or the silence after it, has to pass before the next write.
const QString Toggle = QStringLiteral("Command_Get_Data");
// The text a range box holds until a known range code arrives for its channel, and the scale its
// readings use until then. The wave is the full-width character; the same text with an ASCII tilde
// counts as no range.
const QString Initial = QStringLiteral("0～+10V");

// Range codes 20 21 22 23 20 21 22 23.
const char *const EveryRange = "01 03 10 00 20 00 21 00 22 00 23 00 20 00 21 00 22 00 23 E8 FF";
// The texts for EveryRange, by channel. The low byte of a register picks the text: 20 is 0～+5V, 21
// is 0～+10V, 22 is ±5V and 23 is ±10V.
const QStringList EveryRangeTexts{"0～+5V", "0～+10V", "±5V", "±10V", "0～+5V", "0～+10V", "±5V", "±10V"};
// Raw 32768 and 65535 on every channel.
const char *const MidScale = "01 04 10 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 EF FA";
// Differs from MidScale on each channel, so a test that sends one after the other can tell from
// the boxes whether the second was taken: on 0～+10V the text goes from 05.0001V to 10.0000V.
const char *const FullScale = "01 04 10 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 15 5C";

// The range box, the set button and the reading box of channel i, as the panel names them.
struct Channel {
    QString rangeBox;
    QString setButton;
    QString readingBox;
};

// The boxes count from 0 and the buttons from 1: channel 3 has Combo3, Command4 and Text_Ch3.
// Tests that name a button directly have to shift the number themselves, so Command3 sets channel
// 2.
Channel channel(int i)
{
    return {QStringLiteral("Combo%1").arg(i), QStringLiteral("Command%1").arg(i + 1), QStringLiteral("Text_Ch%1").arg(i)};
}

// Indexed by channel. The numbers jump from 9 to 12 after channel 0, so they cannot be computed
// from the index as the name labels Label1 to Label8 can.
const QStringList RangeLabels{"Label9", "Label12", "Label13", "Label14", "Label15", "Label16", "Label17", "Label18"};

// Collects the boxes in channel order, so that one comparison covers a changed channel and also
// shows that the other seven did not move. The boxes must exist under these names, since the
// lookup's result is used directly.
QStringList readings(const QWidget &panel)
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << panel.findChild<QLineEdit *>(channel(i).readingBox)->text();
    return texts;
}

// Takes the shown text and not the list index: the boxes are editable, and a typed text may match
// no entry of the list.
QStringList ranges(const QWidget &panel)
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << panel.findChild<QComboBox *>(channel(i).rangeBox)->currentText();
    return texts;
}

// Gives a changeable box from a const panel, as findChild returns a non-const pointer; the tests
// type or pick a range through it.
QComboBox &rangeBox(const QWidget &panel, int i)
{
    return *panel.findChild<QComboBox *>(channel(i).rangeBox);
}

// The panel after its range read at load (answered with rangeReply, or unanswered), with
// reading on and its first poll sent.
RangedVoltageInputPanel *openAndRead(PanelFixture &f, const char *rangeReply = nullptr)
{
    // Opening already sends the range read, so its reply has to be given, or its time has to run
    // out, before the poll can follow.
    auto *panel = f.open<RangedVoltageInputPanel>();
    if (rangeReply)
        answer(f.port(), hex(rangeReply));
    replyTimePassed(*panel); // the reply's time, or the silence after it
    click(*panel, Toggle);
    // The tick is what sends the poll. After it the port holds two writes, the range read and the
    // poll, and the poll is still unanswered.
    tick(*panel);
    return panel;
}

// Maps to the panel's own coordinates, because a control inside a frame and the frame itself have
// different parents and their plain geometry could not be compared.
QRect placeOf(const QWidget &panel, const QString &name)
{
    const QWidget *control = panel.findChild<QWidget *>(name);
    return {control->mapTo(&panel, QPoint()), control->size()};
}

// Takes a plain function pointer, to which a lambda converts only if it captures nothing; the name
// must therefore follow from the index alone.
QStringList column(QString (*nameOf)(int))
{
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << nameOf(i);
    return names;
}

} // namespace

// Qt Test runs the private slots in declared order. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. Each test builds its own fixture, so a row
// starts with a newly opened panel.
class TestRangedVoltageInputPanel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so that the font is in place before a panel is laid out; control
    // sizes and the saved screens depend on it.
    void initTestCase() { useToolFont(); }

    void controlsAtLoad();
    void loadReadsTheRanges_data();
    void loadReadsTheRanges();
    void rangeReplies_data();
    void rangeReplies();
    void unansweredRangeReadKeepsTheInitialRange();
    void readingsByEachChannelsRange_data();
    void readingsByEachChannelsRange();
    void nonRangeTextKeepsItsChannel_data();
    void nonRangeTextKeepsItsChannel();
    void oneCorruptedByteChangesNothing();
    void otherFunctionCodesChangeNothing();
    void setWritesTheChannelsRange_data();
    void setWritesTheChannelsRange();
    void setOpensAClosedPort();
    void setRefusesATextThatIsNoRange_data();
    void setRefusesATextThatIsNoRange();
    void setWhileReadingWaitsForTheLine_data();
    void setWhileReadingWaitsForTheLine();
    void layout();
    void screenshots();
};

// Looks at the panel while its range read is still unanswered, so the texts checked here come from
// the panel and not from the module.
void TestRangedVoltageInputPanel::controlsAtLoad()
{
    PanelFixture f;
    auto *panel = f.open<RangedVoltageInputPanel>();
    QCOMPARE(panel->findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("QLIX2418RM测试 "));
    QCOMPARE(panel->findChild<QGroupBox *>(QStringLiteral("Frame2"))->title(), QStringLiteral("QLIX2418RM配置 "));
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label%1").arg(i + 1))->text(), QStringLiteral("通道%1---").arg(i));
        QCOMPARE(panel->findChild<QLabel *>(RangeLabels.at(i))->text(), QStringLiteral("量程"));
        const QComboBox &box = rangeBox(*panel, i);
        QVERIFY(box.isEditable());
        QCOMPARE(box.currentText(), Initial);
        QStringList listed;
        for (int k = 0; k < box.count(); ++k)
            listed << box.itemText(k);
        // The list follows the order of the range codes 20 to 23.
        QCOMPARE(listed, QStringList({"0～+5V", "0～+10V", "±5V", "±10V"}));
        QCOMPARE(panel->findChild<QPushButton *>(channel(i).setButton)->text(), QStringLiteral("设置"));
        const auto *reading = panel->findChild<QLineEdit *>(channel(i).readingBox);
        QVERIFY(reading->text().isEmpty());
        QVERIFY(reading->isEnabled());
    }
    QCOMPARE(panel->findChild<QPushButton *>(Toggle)->text(), QStringLiteral("读    取"));
    QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_Exit"))->text(), QStringLiteral("退    出"));
}

// The requests read eight registers from 0010 with function 3, one register per channel. Between
// the rows only the address changes, and the checksum with it.
void TestRangedVoltageInputPanel::loadReadsTheRanges_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("address 1") << "1" << hex("01 03 00 10 00 08 45 C9");
    QTest::newRow("address 5") << "5" << hex("05 03 00 10 00 08 44 4D");
}

void TestRangedVoltageInputPanel::loadReadsTheRanges()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, request);
    PanelFixture f;
    // Set before the panel opens, because the range read goes out during the opening and already
    // carries the address.
    f.selection.address = quint8(address.toUInt());
    auto *panel = f.open<RangedVoltageInputPanel>();
    QCOMPARE(f.port().writes.size(), 1);
    QCOMPARE(lastWrite(f.port()), request);
    // Address, function and byte count take three bytes, eight registers take sixteen and the
    // checksum two: 3 + 16 + 2 = 21.
    QCOMPARE(f.port().rThreshold(), 21);
    QVERIFY(f.port().portOpen());
    // The opening itself sends the range read; polling has not started, as the toggle's unchanged
    // caption also shows.
    QVERIFY(!timerOf(*panel).isActive());
    QCOMPARE(panel->findChild<QPushButton *>(Toggle)->text(), QStringLiteral("读    取"));
}

// Pairs a reply with the eight texts expected after it. Only the low byte of a register is
// matched: 2020 gives 20 and so 0～+5V, while 2100 gives 00, which is no code and leaves the text
// that was there.
void TestRangedVoltageInputPanel::rangeReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("every range") << hex(EveryRange) << EveryRangeTexts;
    // Codes 23 22 21 00 20 21 22 23.
    QTest::newRow("code 0 on channel 3") << hex("01 03 10 00 23 00 22 00 21 00 00 00 20 00 21 00 22 00 23 2C 48")
                                         << QStringList{"±10V", "±5V", "0～+10V", Initial,
                                                        "0～+5V", "0～+10V", "±5V", "±10V"};
    // 0122 FF23 8020 0021 0022 0023 0020 0021: the high bytes are not looked at.
    QTest::newRow("high bytes set") << hex("01 03 10 01 22 FF 23 80 20 00 21 00 22 00 23 00 20 00 21 39 74")
                                    << QStringList{"±5V", "±10V", "0～+5V", "0～+10V",
                                                   "±5V", "±10V", "0～+5V", "0～+10V"};
    // 0024 001F 0000 00FF 2020 0023 2100 0022: a code outside the table keeps the box's text.
    QTest::newRow("codes outside the table") << hex("01 03 10 00 24 00 1F 00 00 00 FF 20 20 00 23 21 00 00 22 C3 11")
                                             << QStringList{Initial, Initial, Initial, Initial,
                                                            "0～+5V", "±10V", Initial, "±5V"};
}

void TestRangedVoltageInputPanel::rangeReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, shown);
    PanelFixture f;
    auto *panel = f.open<RangedVoltageInputPanel>();
    answer(f.port(), reply);
    // Neither the toggle nor a tick is needed: the ranges are taken when the reply arrives.
    QCOMPARE(ranges(*panel), shown);
    QVERIFY(f.port().portOpen()); // the port stays open with the timer off
    QVERIFY(!timerOf(*panel).isActive());
    // A range reply is as long as a reading reply, so this makes sure that the codes did not land
    // in the reading boxes.
    QCOMPARE(readings(*panel), QStringList(8, QString()));
}

// With no reply the boxes' initial text serves as the scale: raw 32768 on 0～+10V is 32768 × 10 /
// 65535 = 5.00008, shown as 05.0001V.
void TestRangedVoltageInputPanel::unansweredRangeReadKeepsTheInitialRange()
{
    PanelFixture f;
    auto *panel = openAndRead(f);
    QCOMPARE(ranges(*panel), QStringList(8, Initial));
    QCOMPARE(lastWrite(f.port()), hex("01 04 00 00 00 08 F1 CC"));
    QCOMPARE(f.port().rThreshold(), 21);
    answer(f.port(), hex(MidScale));
    QCOMPARE(readings(*panel), QStringList(8, QStringLiteral("05.0001V")));
}

// The expected texts fit a divisor of 65535 on the two ranges from 0 and of 65536 on the two
// signed ones. FFFF reaches 10.0000V on 0～+10V, but on ±10V it gives 65535 × 20 / 65536 - 10 =
// 9.99969, shown as 09.9997V. A channel of -1 means that no box is changed, and an empty range
// reply that the module stays silent.
void TestRangedVoltageInputPanel::readingsByEachChannelsRange_data()
{
    QTest::addColumn<QByteArray>("rangeReply");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("shown");
    // Raw FFFF 8000 0C00 4000 0000 FFFF F400 FFFF; 0C00 and F400 are ±4.53125 V exactly.
    QTest::newRow("every range") << hex(EveryRange) << -1 << QString()
                                 << hex("01 04 10 FF FF 80 00 0C 00 40 00 00 00 FF FF F4 00 FF FF 4B C3")
                                 << QStringList{"05.0000V", "05.0001V", "-04.5313V", "-05.0000V",
                                                "00.0000V", "10.0000V", "04.5313V", "09.9997V"};
    // On ±5V raw 32768 is the middle: 32768 × 10 / 65536 - 5 = 0. The other channels stay on the
    // initial range.
    QTest::newRow("±5V picked on channel 3") << QByteArray() << 3 << "±5V" << hex(MidScale)
                                             << QStringList{"05.0001V", "05.0001V", "05.0001V", "00.0000V",
                                                            "05.0001V", "05.0001V", "05.0001V", "05.0001V"};
    QTest::newRow("±10V typed on channel 7") << QByteArray() << 7 << "±10V" << hex(FullScale)
                                             << QStringList{"10.0000V", "10.0000V", "10.0000V", "10.0000V",
                                                            "10.0000V", "10.0000V", "10.0000V", "09.9997V"};
}

void TestRangedVoltageInputPanel::readingsByEachChannelsRange()
{
    QFETCH(QByteArray, rangeReply);
    QFETCH(int, channel);
    QFETCH(QString, picked);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, shown);
    PanelFixture f;
    auto *panel = f.open<RangedVoltageInputPanel>();
    // Without a reply the time of the range read has to run out before the line is free for the
    // poll.
    if (rangeReply.isEmpty())
        replyTimePassed(*panel);
    else
        answer(f.port(), rangeReply);
    // Changing the text is enough to change the channel's scale. No set button is pressed here, so
    // the readings follow the box and not what the module was told.
    if (channel >= 0)
        rangeBox(*panel, channel).setCurrentText(picked);
    const qsizetype writes = f.port().writes.size();
    click(*panel, Toggle);
    QCOMPARE(f.port().writes.size(), writes); // a range chosen in a box is not sent
    lineFree(*panel); // the silence after the ranges' reply
    tick(*panel);
    answer(f.port(), reply);
    // In the first row 0C00 is 3072, and 3072 × 10 / 65536 - 5 = -4.53125; the half in the last
    // place is rounded away from zero, to -04.5313V.
    QCOMPARE(readings(*panel), shown);
}

// Near misses of the real texts: the match is exact in letter case, in blanks and in the kind of
// wave.
void TestRangedVoltageInputPanel::nonRangeTextKeepsItsChannel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("ASCII tilde") << "0~+10V";
    QTest::newRow("lower-case v") << "0～+10v";
    QTest::newRow("a range of the other voltage module") << "0～10V";
    QTest::newRow("leading blank") << " ±5V";
    QTest::newRow("empty") << "";
}

void TestRangedVoltageInputPanel::nonRangeTextKeepsItsChannel()
{
    QFETCH(QString, typed);
    PanelFixture f;
    auto *panel = openAndRead(f);
    answer(f.port(), hex(MidScale));
    // Changed after a good reading, so that channel 5 has a value to keep. A text that is no range
    // gives no scale, so its box stays at 05.0001V while the others move to 10.0000V.
    rangeBox(*panel, 5).setCurrentText(typed);
    lineFree(*panel);
    tick(*panel);
    answer(f.port(), hex(FullScale));
    QStringList shown(8, QStringLiteral("10.0000V"));
    shown[5] = QStringLiteral("05.0001V");
    QCOMPARE(readings(*panel), shown);
    QCOMPARE(rangeBox(*panel, 5).currentText(), typed);
}

void TestRangedVoltageInputPanel::oneCorruptedByteChangesNothing()
{
    // Flips one bit in each of the 21 bytes in turn, the checksum's own two included. Whichever
    // byte is hit, data and checksum no longer agree and the whole reply is dropped.
    for (int k = 0; k < 21; ++k) {
        QByteArray corrupted = hex(EveryRange);
        corrupted[k] = char(corrupted.at(k) ^ 0x10);
        // A new panel for each byte, because the ranges are read at load.
        PanelFixture f;
        auto *panel = f.open<RangedVoltageInputPanel>();
        answer(f.port(), corrupted);
        QVERIFY2(ranges(*panel) == QStringList(8, Initial), qPrintable(QStringLiteral("range reply byte %1").arg(k)));
    }

    PanelFixture f;
    auto *panel = openAndRead(f);
    answer(f.port(), hex(MidScale));
    const QStringList before = readings(*panel);
    for (int k = 0; k < 21; ++k) {
        // Made from full scale while the boxes show mid scale, so an accepted reply would be seen
        // as a change to 10.0000V.
        QByteArray corrupted = hex(FullScale);
        corrupted[k] = char(corrupted.at(k) ^ 0x10);
        tick(*panel);
        answer(f.port(), corrupted);
        QVERIFY2(readings(*panel) == before, qPrintable(QStringLiteral("reading reply byte %1").arg(k)));
    }
}

// Only function codes 3 and 4 carry ranges and readings.
void TestRangedVoltageInputPanel::otherFunctionCodesChangeNothing()
{
    PanelFixture f;
    auto *panel = f.open<RangedVoltageInputPanel>();
    // Carries code 20 for each channel: taken as ranges, it would turn the boxes from the initial
    // text to 0～+5V.
    answer(f.port(), hex("01 06 10 00 20 00 20 00 20 00 20 00 20 00 20 00 20 00 20 39 FA"));
    QCOMPARE(ranges(*panel), QStringList(8, Initial));
    click(*panel, Toggle);
    tick(*panel);
    // Taken as readings, raw 0020 is 32, which on 0～+10V would show as 00.0049V where an empty box
    // is expected.
    answer(f.port(), hex("01 02 10 00 20 00 20 00 20 00 20 00 20 00 20 00 20 00 20 78 CB"));
    QCOMPARE(readings(*panel), QStringList(8, QString()));
    QCOMPARE(ranges(*panel), QStringList(8, Initial));
}

// Function 6 writes one register, 0010 plus the channel, with the range code as its value.
// Command8 sets channel 7, so its register is 0017, and 0～+5V goes out as 0020.
void TestRangedVoltageInputPanel::setWritesTheChannelsRange_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("Command1") << "1" << 0 << "±5V" << hex("01 06 00 10 00 22 08 16");
    QTest::newRow("Command2") << "1" << 1 << "±10V" << hex("01 06 00 11 00 23 98 16");
    QTest::newRow("Command3") << "1" << 2 << "0～+5V" << hex("01 06 00 12 00 20 28 17");
    QTest::newRow("Command4") << "1" << 3 << "±10V" << hex("01 06 00 13 00 23 39 D6");
    QTest::newRow("Command5") << "1" << 4 << "0～+10V" << hex("01 06 00 14 00 21 09 D6");
    QTest::newRow("Command6") << "1" << 5 << "±5V" << hex("01 06 00 15 00 22 18 17");
    QTest::newRow("Command7") << "1" << 6 << "±10V" << hex("01 06 00 16 00 23 29 D7");
    QTest::newRow("Command8") << "1" << 7 << "0～+5V" << hex("01 06 00 17 00 20 38 16");
    QTest::newRow("Command4 to address 5") << "5" << 3 << "±10V" << hex("05 06 00 13 00 23 38 52");
}

void TestRangedVoltageInputPanel::setWritesTheChannelsRange()
{
    QFETCH(QString, address);
    QFETCH(int, channel);
    QFETCH(QString, range);
    QFETCH(QByteArray, request);
    PanelFixture f;
    f.selection.address = quint8(address.toUInt());
    auto *panel = f.open<RangedVoltageInputPanel>();
    // The range read has to be over before the press, or the write would wait for the line instead
    // of going out at once.
    answer(f.port(), hex(EveryRange));
    lineFree(*panel);
    rangeBox(*panel, channel).setCurrentText(range);
    // Taken after the choice, so the later comparison shows that the press leaves all eight boxes
    // as they are.
    const QStringList boxes = ranges(*panel);

    // The fetched variable hides the helper of the same name, so the helper is reached through the
    // global scope.
    click(*panel, ::channel(channel).setButton);
    // The range read at load and this write.
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), request);
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    settle();
    // The answer is not read, nothing is shown and the port stays open.
    QVERIFY(f.port().portOpen());
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(f.prompt.errors.isEmpty());
    QCOMPARE(ranges(*panel), boxes);
    QCOMPARE(f.port().writes.size(), 2); // no read-back of the ranges
}

void TestRangedVoltageInputPanel::setOpensAClosedPort()
{
    PanelFixture f;
    auto *panel = openAndRead(f);
    // The second press of the toggle ends the reading and closes the port while the poll sent by
    // openAndRead is still unanswered.
    click(*panel, Toggle);
    QVERIFY(!f.port().portOpen());
    click(*panel, QStringLiteral("Command1"));
    // A closed port does not stop the module's answer to the last poll: its time first.
    QCOMPARE(f.port().writes.size(), 2); // the range read and the poll
    replyTimePassed(*panel);
    // The range read got no answer and the box was not touched, so channel 0 sends the initial
    // range, code 0021.
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 10 00 21 48 17"));
    settle();
    QVERIFY(f.port().portOpen());
    QVERIFY(f.prompt.errors.isEmpty());
}

void TestRangedVoltageInputPanel::setRefusesATextThatIsNoRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("ASCII tilde") << "0~+5V";
    QTest::newRow("lower-case v") << "±10v";
    QTest::newRow("a range of the other voltage module") << "0～10V";
    QTest::newRow("trailing blank") << "±5V ";
    QTest::newRow("empty") << "";
}

// A typo must never reconfigure a module: a text that is no range sends nothing and says
// which texts are accepted.
void TestRangedVoltageInputPanel::setRefusesATextThatIsNoRange()
{
    QFETCH(QString, typed);
    PanelFixture f;
    auto *panel = openAndRead(f);
    answer(f.port(), hex(MidScale));
    const qsizetype writes = f.port().writes.size();
    rangeBox(*panel, 2).setCurrentText(typed);
    click(*panel, QStringLiteral("Command3"));
    settle();
    QCOMPARE(f.port().writes.size(), writes);
    QCOMPARE(f.prompt.errors.size(), 1);
    const QString message = f.prompt.errors.first();
    // The quotes around the typed text make a trailing blank or an empty entry visible in the
    // message.
    QVERIFY2(message.contains(QStringLiteral("“%1”").arg(typed)), qPrintable(message));
    for (const char *range : {"0～+5V", "0～+10V", "±5V", "±10V"})
        QVERIFY2(message.contains(QString::fromUtf8(range)), qPrintable(message));
    QCOMPARE(rangeBox(*panel, 2).currentText(), typed);
    // Reading goes on.
    replyTimePassed(*panel);
    tick(*panel);
    // Exactly one new write, so the refused press was not kept back to be sent later.
    QCOMPARE(f.port().writes.size(), writes + 1);
    QCOMPARE(lastWrite(f.port()), hex("01 04 00 00 00 08 F1 CC"));
}

void TestRangedVoltageInputPanel::setWhileReadingWaitsForTheLine_data()
{
    QTest::addColumn<bool>("replyComes");
    QTest::newRow("the poll's reply comes") << true;
    QTest::newRow("its time passes") << false;
}

// A set press between a poll and its reply goes out once the reply is in or its time has
// passed, never over it; the reply is shown and the next tick polls again.
void TestRangedVoltageInputPanel::setWhileReadingWaitsForTheLine()
{
    QFETCH(bool, replyComes);
    PanelFixture f;
    auto *panel = openAndRead(f);
    // openAndRead ends with the poll unanswered, which is the state needed here: the line is taken
    // until the reply is in or its time is over.
    const qsizetype writes = f.port().writes.size();
    rangeBox(*panel, 3).setCurrentText(QStringLiteral("±10V"));
    click(*panel, QStringLiteral("Command4"));
    // A tick during the wait must bring out neither the held write nor a second poll.
    tick(*panel);
    QCOMPARE(f.port().writes.size(), writes);

    if (replyComes)
        answer(f.port(), hex(MidScale));
    replyTimePassed(*panel); // the reply's time, or the silence after it
    // Without a reply the boxes stay empty. With one, raw 32768 gives 05.0001V, except on channel
    // 3, whose box already says ±10V: 32768 × 20 / 65536 - 10 = 0.
    QStringList shown(8, replyComes ? QStringLiteral("05.0001V") : QString());
    if (replyComes)
        shown[3] = QStringLiteral("00.0000V"); // by the range the write is about to set
    QCOMPARE(readings(*panel), shown);
    // The held write goes ahead of the next poll, and it goes out without a further tick.
    QCOMPARE(f.port().writes.size(), writes + 1);
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 13 00 23 39 D6"));
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    tick(*panel); // the write's bytes have not yet left the port
    QCOMPARE(f.port().writes.size(), writes + 1);

    settle();
    tick(*panel); // the module's echo is on its way
    QCOMPARE(f.port().writes.size(), writes + 1);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), writes + 2);
    QCOMPARE(lastWrite(f.port()), hex("01 04 00 00 00 08 F1 CC"));
    // Back from the echo's length to that of a reading reply: the length waited for changes with
    // the request.
    QCOMPARE(f.port().rThreshold(), 21);
    QVERIFY(f.port().portOpen());
    answer(f.port(), hex(FullScale));
    // Raw 65535 on ±10V, the range just written.
    QCOMPARE(readings(*panel).at(3), QStringLiteral("09.9997V"));
}

void TestRangedVoltageInputPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<RangedVoltageInputPanel>();
    checkLayoutRules(*panel);
    // One row per channel, channel 0 at the top: name, "量程", range box, set button,
    // reading box from left to right, the labels level with the boxes.
    for (int i = 0; i < 8; ++i) {
        const Channel c = channel(i);
        // Boxes and button of unequal widths: level, in order, with equal gaps between.
        checkRow(*panel, {c.rangeBox, c.setButton});
        checkRow(*panel, {c.setButton, c.readingBox});
        const QRect box = placeOf(*panel, c.rangeBox);
        const QRect button = placeOf(*panel, c.setButton);
        // QRect's right edge is left + width - 1, so both differences are one more than the real
        // gap, which does not affect the comparison.
        QCOMPARE(button.left() - box.right(), placeOf(*panel, c.readingBox).left() - button.right());
        const QRect nameLabel = placeOf(*panel, QStringLiteral("Label%1").arg(i + 1));
        const QRect rangeLabel = placeOf(*panel, RangeLabels.at(i));
        QVERIFY(nameLabel.right() < rangeLabel.left());
        QVERIFY(rangeLabel.right() < box.left());
        // One pixel is allowed, because the centres of an odd and an even height cannot meet in
        // whole pixels.
        QVERIFY(qAbs(nameLabel.center().y() - box.center().y()) <= 1);
        QVERIFY(qAbs(rangeLabel.center().y() - box.center().y()) <= 1);
    }
    checkColumn(*panel, column([](int i) { return QStringLiteral("Label%1").arg(i + 1); }));
    checkColumn(*panel, RangeLabels);
    checkColumn(*panel, column([](int i) { return channel(i).rangeBox; }));
    checkColumn(*panel, column([](int i) { return channel(i).setButton; }));
    checkColumn(*panel, column([](int i) { return channel(i).readingBox; }));

    // The reading toggle at the lower right of the rows' frame; the configuration below
    // that frame at the left, the exit at the lower right of the window.
    const auto place = [&](const char *name) { return placeOf(*panel, QLatin1String(name)); };
    QVERIFY(place("Command_Get_Data").left() > place("Text_Ch7").right());
    QVERIFY(qAbs(place("Command_Get_Data").center().y() - place("Text_Ch7").center().y()) <= 1);
    QVERIFY(place("Frame2").top() > place("Frame1").bottom());
    QCOMPARE(place("Frame2").left(), place("Frame1").left());
    QVERIFY(place("Command_Exit").left() > place("Frame2").right());
    QVERIFY(place("Command_Exit").top() > place("Frame1").bottom());
    QCOMPARE(place("Command_Exit").bottom(), place("Frame2").bottom());
}

void TestRangedVoltageInputPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openAndRead(f, EveryRange);
    // The poll is still unanswered, so this screen shows the module's ranges beside empty reading
    // boxes.
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2418")));
    answer(f.port(), hex("01 04 10 FF FF 80 00 0C 00 40 00 00 00 FF FF F4 00 FF FF 4B C3"));
    // Makes sure that the reply was taken before the second screen is saved.
    QCOMPARE(readings(*panel).at(2), QStringLiteral("-04.5313V"));
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2418-readings")));
    checkFormBelowMenuBar(*panel, QSize(663, 349));
}

QTEST_MAIN(TestRangedVoltageInputPanel)
#include "test_rangedvoltageinputpanel.moc"
