// SPDX-License-Identifier: GPL-3.0-or-later
// The eight-channel RTD panel of model 2427.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/screens.h"

#include "link/typedtext.h"
#include "panels/analog_in/rtdpanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Checks how the RTD panel polls its eight channels, turns the replies into temperature texts and
// writes the sensor type. Opening the panel sends nothing; the toggle and a tick start the polls,
// and a reply reaches the boxes only if its checksum and function code fit. The type write shares
// the line with the polls, so it waits for a pending reply, then the port closes and a notice asks
// for a re-power; the answer decides whether the panel stays. The tests look at the frames on the
// port, the prompts the fixture recorded and the texts in the boxes.
const QString Repower = QStringLiteral("请给设备重新上电使配置有效！");
// Function 4 for eight registers from 0000, sent to address 1.
const QByteArray Poll = hex("01 04 00 00 00 08 F1 CC");
// Channels 253, 32885, 32761, 32762, 0, 8500, 65535, 32763.
const QByteArray Mixed = hex("01 04 10 00 FD 80 75 7F F9 7F FA 00 00 21 34 FF FF 7F FB BC B1");
// Raw values up to 32761 are tenths of a degree above zero: 253 is +025.3. From 32762 on, 32762 is
// subtracted and the rest gets a minus: 32885 - 32762 = 123 gives -012.3, and 32762 itself gives
// -000.0. The values 32761, 32762 and 32763 pin down that border.
const QStringList MixedTexts{"+025.3 ℃", "-012.3 ℃", "+3276.1 ℃", "-000.0 ℃",
                             "+000.0 ℃", "+850.0 ℃", "-3277.3 ℃", "-000.1 ℃"};

QStringList valueTexts(const QWidget &panel)
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << panel.findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(i))->text();
    return texts;
}

QComboBox &typeBox(const QWidget &panel)
{
    return *panel.findChild<QComboBox *>(QStringLiteral("Combo_Rang_Config"));
}

// The geometry is relative to the parent widget, so results can be compared only among controls of
// one parent.
QRect placeOf(const QWidget &panel, const QString &name)
{
    return panel.findChild<QWidget *>(name)->geometry();
}

// Leaves one write on the port, the first poll, with its reply still to come, so a test can answer
// at once.
RtdPanel *openReadingPanel(PanelFixture &f)
{
    return openReading<RtdPanel>(f, QStringLiteral("Command_Get_Data"));
}

} // namespace

// The slots run in declared order, but none relies on an earlier test, as each builds its own
// fixture; the font from initTestCase is set for them in advance.
class TestRtdPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void pollRequest();
    void replies_data();
    void replies();
    void replyOfAnotherFunction();
    void corruptedReplyChangesNothing_data();
    void corruptedReplyChangesNothing();
    void sensorType_data();
    void sensorType();
    void refusedTypeText_data();
    void refusedTypeText();
    void sensorWriteBetweenPolls();
    void layout();
    void screenshots();
};

void TestRtdPanel::pollRequest()
{
    PanelFixture f;
    // The other frames here go to address 1, so 9 shows that the request carries the selected
    // address.
    f.selection.address = 9;
    auto *panel = f.open<RtdPanel>();
    QVERIFY(!f.port().portOpen()); // no read at load
    QVERIFY(f.port().writes.isEmpty());
    QCOMPARE(typeBox(*panel).currentText(), QStringLiteral("Pt100"));
    click(*panel, QStringLiteral("Command_Get_Data"));
    // The press starts the reading; the request goes out with the tick.
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), hex("09 04 00 00 00 08 F0 84"));
    QCOMPARE(f.port().rThreshold(), 21);
    QVERIFY(f.port().portOpen());
}

void TestRtdPanel::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("mixed signs") << Mixed << MixedTexts;
    // 65535 - 32762 = 32773, the lowest temperature the conversion can show.
    QTest::newRow("all at 65535") << hex("01 04 10 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 15 5C")
                                  << QStringList(8, QStringLiteral("-3277.3 ℃"));
}

// Whole and checked, but a reply of another function: not the poll's, so nothing shows.
void TestRtdPanel::replyOfAnotherFunction()
{
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    const QStringList before = valueTexts(*panel);
    // Has the same registers as Mixed and differs in function code and checksum; if it were
    // accepted, the boxes would show MixedTexts.
    answer(f.port(), hex("01 03 10 00 FD 80 75 7F F9 7F FA 00 00 21 34 FF FF 7F FB 0D C4"));
    QCOMPARE(valueTexts(*panel), before);
}

void TestRtdPanel::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, shown);
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    answer(f.port(), reply);
    QCOMPARE(valueTexts(*panel), shown);
}

void TestRtdPanel::corruptedReplyChangesNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("wrong last byte") << hex("01 04 10 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 15 5D");
    // The checksum belongs to data of FF throughout, while one data byte is FE.
    QTest::newRow("one data byte corrupted") << hex("01 04 10 FF FF FF FF FF FF FF FF FF FF FF FF FF FE FF FF 15 5C");
}

void TestRtdPanel::corruptedReplyChangesNothing()
{
    QFETCH(QByteArray, reply);
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    // Fills the boxes with mixed values first, so that an accepted bad reply would show as a
    // change on the other channels.
    answer(f.port(), Mixed);
    // The next poll needs a free line, so the time after the first reply has to pass before the
    // tick.
    replyTimePassed(*panel);
    tick(*panel);
    answer(f.port(), reply);
    QCOMPARE(valueTexts(*panel), MixedTexts);
}

// The high byte is 40 for Pt100, 41 for Cu50 and 42 for Cu100, and the low byte is 00: Cu50 goes
// out as 4100.
void TestRtdPanel::sensorType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Pt100, Cancel") << "Pt100" << hex("01 06 00 01 40 00 E9 CA") << false;
    QTest::newRow("Cu50, Cancel") << "Cu50" << hex("01 06 00 01 41 00 E8 5A") << false;
    QTest::newRow("Cu100, OK") << "Cu100" << hex("01 06 00 01 42 00 E8 AA") << true;
}

// The type goes to register 1 in the high byte; the port closes, and the re-power notice
// follows: OK closes the panel, Cancel keeps it with its port closed.
void TestRtdPanel::sensorType()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, frame);
    QFETCH(bool, ok);
    PanelFixture f;
    f.prompt.answer = ok;
    // A guarded pointer turns null when the panel is deleted, so it can still be tested after OK;
    // a plain pointer could not.
    QPointer<RtdPanel> panel = f.open<RtdPanel>();
    typeBox(*panel).setCurrentText(type);

    click(*panel, QStringLiteral("Command_Ran_Config"));
    QCOMPARE(f.port().writes.size(), 1);
    QCOMPARE(lastWrite(f.port()), frame);
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    settle(); // the echo, and the notice once the write's bookkeeping is done
    // The press opens the closed port for the write, and the port is closed again afterwards. The
    // extra parentheses keep the comma inside one macro argument.
    QCOMPARE(f.port().openCalls, (QList<bool>{true, false}));
    QCOMPARE(f.prompt.questions, QStringList{Repower});
    QVERIFY(f.prompt.errors.isEmpty());
    // Lets the closing run to its end before the pointer is looked at.
    finishClosing();
    QCOMPARE(panel.isNull(), ok);
    // The panel is touched only after Cancel; after OK the pointer is null and the first half
    // already decides.
    QVERIFY(ok || panel->isVisible());
}

// Near misses and look-alikes: the Cyrillic letter and the full-width digit resemble the right
// ones on screen but are other characters, so an exact match refuses them.
void TestRtdPanel::refusedTypeText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("lower case") << "pt100";
    QTest::newRow("upper case") << "PT100";
    QTest::newRow("Cyrillic Р") << "Рt100";
    QTest::newRow("full-width digit") << "Cu５0";
    QTest::newRow("letter O for zero") << "Pt1O0";
    QTest::newRow("trailing blank") << "Cu50 ";
    QTest::newRow("empty") << "";
}

// A text that is none of the three types sends nothing and asks nothing: one message quotes
// it and names the accepted types.
void TestRtdPanel::refusedTypeText()
{
    QFETCH(QString, typed);
    PanelFixture f;
    auto *panel = f.open<RtdPanel>();
    typeBox(*panel).setCurrentText(typed);

    click(*panel, QStringLiteral("Command_Ran_Config"));
    QVERIFY(f.port().writes.isEmpty());
    // The text is checked before the port is touched, so a refusal does not even open it.
    QVERIFY(f.port().openCalls.isEmpty());
    QVERIFY(f.prompt.questions.isEmpty());
    QCOMPARE(f.prompt.errors.size(), 1);
    const QString message = f.prompt.errors.first();
    QVERIFY2(message.contains(TypedText::quoted(typed)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Pt100、Cu50、Cu100")), qPrintable(message));
    QVERIFY(panel->isVisible());
    QCOMPARE(typeBox(*panel).currentText(), typed);
}

// Pressed while a poll's reply is on the line, the write waits for the reply; after Cancel
// the next tick takes the port back and polls again.
void TestRtdPanel::sensorWriteBetweenPolls()
{
    PanelFixture f;
    // Cancel, so that the panel stays and can poll again.
    f.prompt.answer = false;
    auto *panel = openReadingPanel(f);
    typeBox(*panel).setCurrentText(QStringLiteral("Cu50"));
    click(*panel, QStringLiteral("Command_Ran_Config"));
    // The one write is the poll; the type is held back.
    QCOMPARE(f.port().writes.size(), 1);
    QVERIFY(f.prompt.questions.isEmpty());

    answer(f.port(), Mixed);
    QCOMPARE(valueTexts(*panel), MixedTexts);
    replyTimePassed(*panel); // the silence after the reply
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 01 41 00 E8 5A"));
    QVERIFY(f.prompt.questions.isEmpty()); // not before the module has confirmed the type
    settle();
    QVERIFY(!f.port().portOpen());
    QCOMPARE(f.prompt.questions, QStringList{Repower});
    // Reading is still on although the port is closed, so the timer can bring the polling back.
    QVERIFY(timerOf(*panel).isActive());

    replyTimePassed(*panel); // the silence after the echo
    tick(*panel);
    QVERIFY(f.port().portOpen());
    QCOMPARE(f.port().writes.size(), 3);
    QCOMPARE(lastWrite(f.port()), Poll);
    // The type write waited for an echo; the poll sets the length of a whole reading reply again.
    QCOMPARE(f.port().rThreshold(), 21);
}

// Two rows of four boxes with their names centred below, the toggle's frame to the right;
// the configuration and the sensor type side by side below, the exit at the lower right.
void TestRtdPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<RtdPanel>();
    checkLayoutRules(*panel);
    checkRow(*panel, {"Text_Ch0", "Text_Ch1", "Text_Ch2", "Text_Ch3"});
    checkRow(*panel, {"Text_Ch4", "Text_Ch5", "Text_Ch6", "Text_Ch7"});
    for (int i = 0; i < 4; ++i)
        checkColumn(*panel, {QStringLiteral("Text_Ch%1").arg(i), QStringLiteral("Text_Ch%1").arg(i + 4)});
    for (int i = 0; i < 8; ++i) {
        checkLabelUnder(*panel, QStringLiteral("Ch%1").arg(i), QStringLiteral("Text_Ch%1").arg(i));
        // The label numbers are one above the channels: Label1 reads Ch0.
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label%1").arg(i + 1))->text(), QStringLiteral("Ch%1").arg(i));
    }

    const QRect test = placeOf(*panel, QStringLiteral("Frame1"));
    const QRect toggle = placeOf(*panel, QStringLiteral("Frame3"));
    const QRect config = placeOf(*panel, QStringLiteral("Frame2"));
    const QRect sensor = placeOf(*panel, QStringLiteral("Frame4"));
    // The toggle sits in a frame of its own, so that frame's place stands for the toggle's in the
    // checks that follow.
    QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_Get_Data"))->parentWidget()->objectName(),
             QStringLiteral("Frame3"));
    QCOMPARE(toggle.top(), test.top());
    QCOMPARE(toggle.height(), test.height());
    QVERIFY(toggle.left() > test.right());
    QCOMPARE(sensor.top(), config.top());
    QCOMPARE(sensor.height(), config.height());
    QVERIFY(sensor.left() > config.right());
    QVERIFY(config.top() > test.bottom());
    QCOMPARE(sensor.right(), toggle.right());
    QCOMPARE(panel->findChild<QGroupBox *>(QStringLiteral("Frame4"))->title(), QStringLiteral(" 量    程 "));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label10"))->text(), QStringLiteral("量    程"));
    QCOMPARE(typeBox(*panel).count(), 3);

    const QRect exit = placeOf(*panel, QStringLiteral("Command_Exit"));
    // The exit shares the right edge that the sensor frame and the toggle's frame already have in
    // common.
    QCOMPARE(exit.right(), sensor.right());
    QVERIFY(exit.top() > sensor.bottom());
}

void TestRtdPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    answer(f.port(), Mixed);
    checkFormBelowMenuBar(*panel, QSize(661, 309));
    // Makes sure that the reply has reached the boxes before the screen is saved.
    QCOMPARE(valueTexts(*panel).at(1), QStringLiteral("-012.3 ℃"));
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2427")));
}

QTEST_MAIN(TestRtdPanel)
#include "test_rtdpanel.moc"
