// SPDX-License-Identifier: GPL-3.0-or-later
// The eight-channel voltage and current input panel of model 2412.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/screens.h"

#include "panels/analog_in/voltageinputpanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The same button starts and stops reading, so a test that clicks it twice ends with the port
// closed.
const QString Toggle = QStringLiteral("Command_Get_Data");
const QString RangeBox = QStringLiteral("Combo_Rang_Select");

// 0～5V: 0, 13107, 26214, 32768, 39321, 52428, 65535, 1.
const char *const FirstReply = "01 04 10 00 00 33 33 66 66 80 00 99 99 CC CC FF FF 00 01 4D F2";
// With 0～5V a register shows as raw * 5 / 65535, rounded to four decimals and padded to two
// integer digits. 13107 gives exactly 01.0000V, 32768 gives 2.50004 and shows 02.5000V, and raw 1
// gives 0.000076 and shows 00.0001V.
const QStringList FirstShown{"00.0000V", "01.0000V", "02.0000V", "02.5000V",
                             "03.0000V", "04.0000V", "05.0000V", "00.0001V"};
// 13107 on the first four channels, 65535 on the others, from another address with
// function code 3: only the CRC is checked.
const char *const SecondReply = "01 04 10 33 33 33 33 33 33 33 33 FF FF FF FF FF FF FF FF 40 59";
// The same registers from another slave with another function: whole and checked, but no
// reply to the poll.
const char *const OtherReply = "02 03 10 33 33 33 33 33 33 33 33 FF FF FF FF FF FF FF FF B5 68";

// Collects the eight box texts in channel order, so one comparison with an expected list covers
// the whole reply, including channels that should not have moved.
QStringList readings(const QWidget &panel)
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << panel.findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(i))->text();
    return texts;
}

// The panel keeps ownership of the box. The reference is writable although the panel is const,
// because findChild hands out a non-const pointer; it holds as long as the panel lives.
QComboBox &rangeBox(const QWidget &panel)
{
    return *panel.findChild<QComboBox *>(RangeBox);
}

// Where a control stands in the window, whatever frame holds it.
QRect placeOf(const QWidget &panel, const QString &name)
{
    // The name must belong to an existing child, since the pointer is used without a test.
    const QWidget *control = panel.findChild<QWidget *>(name);
    // geometry() is relative to the direct parent, so controls in different frames could not be
    // compared by it. Mapping the control's own origin up to the panel puts them all in one
    // coordinate system.
    return {control->mapTo(&panel, QPoint()), control->size()};
}

// Both ends are included: first 4 and last 7 give four names, ending in 4, 5, 6 and 7.
QStringList channelNames(const QString &prefix, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << prefix + QString::number(i);
    return names;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per row
// with a fixture of its own, so no panel state passes from row to row.
class TestVoltageInputPanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the font call comes before any panel here
    // is built and measured.
    void initTestCase() { useToolFont(); }

    void controlsAtLoad();
    void pollsWhileReading();
    void replies_data();
    void replies();
    void oneCorruptedByteChangesNothing();
    void nonRangeTextKeepsEveryReading_data();
    void nonRangeTextKeepsEveryReading();
    void rangeTakesEffectWithTheNextReply();
    void layout();
    void screenshots();
};

void TestVoltageInputPanel::controlsAtLoad()
{
    PanelFixture f;
    auto *panel = f.open<VoltageInputPanel>();
    QStringList frames;
    for (const QGroupBox *frame : panel->findChildren<QGroupBox *>())
        frames << frame->objectName() + QLatin1Char('=') + frame->title();
    // Sorting makes the comparison independent of the order in which findChildren returns the
    // frames. The blanks around the titles are part of the expected text.
    frames.sort();
    QCOMPARE(frames, QStringList({"Frame1= QLIX2412RM测试 ", "Frame2= QLIX2412RM配置 ", "Frame3= 量程选择 "}));
    for (int i = 0; i < 8; ++i) {
        const auto *box = panel->findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(i));
        QVERIFY(box->text().isEmpty());
        QVERIFY(!box->isEnabled()); // display only
        // Labels count from one and channels from zero: Label1 reads Ch0 and Label8 reads Ch7.
        // Label9 is therefore free for the range caption.
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label%1").arg(i + 1))->text(), QStringLiteral("Ch%1").arg(i));
    }
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label9"))->text(), QStringLiteral("量程"));
    const QComboBox &range = rangeBox(*panel);
    // The reply tests depend on this: on an editable box setCurrentText accepts a text outside the
    // list, while on a fixed list it would leave the selection unchanged.
    QVERIFY(range.isEditable());
    QCOMPARE(range.currentText(), QStringLiteral("0～5V"));
    QStringList listed;
    for (int i = 0; i < range.count(); ++i)
        listed << range.itemText(i);
    QCOMPARE(listed, QStringList({"0～5V", "0～10V", "±5V"}));
    QCOMPARE(panel->findChild<QPushButton *>(Toggle)->text(), QStringLiteral("读    取"));
    QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_Exit"))->text(), QStringLiteral("退    出"));
    QVERIFY(f.port().writes.isEmpty()); // no load-time read
    QVERIFY(!f.port().portOpen());
}

// Follows one reading session through start, two polls and stop. Ticks before the start and after
// the stop must leave the write count alone, at 0 and at 2.
void TestVoltageInputPanel::pollsWhileReading()
{
    PanelFixture f;
    f.selection.address = 12;
    auto *panel = f.open<VoltageInputPanel>();
    tick(*panel);
    QVERIFY(f.port().writes.isEmpty());
    click(*panel, Toggle);
    QVERIFY(f.port().portOpen());
    tick(*panel);
    // Address 12 goes out as 0C, followed by function 04, start register 0, a count of 8 registers
    // and the CRC.
    QCOMPARE(lastWrite(f.port()), hex("0C 04 00 00 00 08 F0 D1"));
    // The threshold is the length of the full reply: 3 header bytes, 8 registers of 2 bytes and 2
    // CRC bytes make 21.
    QCOMPARE(f.port().rThreshold(), 21);
    answer(f.port(), hex(FirstReply));
    lineFree(*panel);
    // The address changes while reading is on, so the next frame starting with 01 shows that the
    // panel did not keep the 12 from its opening.
    f.selection.address = 1; // read afresh for each request
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), hex("01 04 00 00 00 08 F1 CC"));
    QCOMPARE(f.port().rThreshold(), 21);
    QVERIFY(f.port().portOpen());

    click(*panel, Toggle);
    QVERIFY(!f.port().portOpen());
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
}

// In the voltage rows a reading is the range's lower end plus raw * span / 65535, rounded to four
// decimals. For ±5V, raw 16384 gives 2.50004 - 5 = -2.49996, shown as -02.5000V. Zero would need
// raw 32767.5, so the two middle values 32767 and 32768 show -00.0001V and 00.0001V.
void TestVoltageInputPanel::replies_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("0～5V") << "0～5V" << hex(FirstReply) << FirstShown;
    // 0, 32767, 32768, 65535, 16384, 49152, 1000, 64000: no raw reads exactly zero.
    QTest::newRow("±5V") << "±5V" << hex("01 04 10 00 00 7F FF 80 00 FF FF 40 00 C0 00 03 E8 FA 00 DA F4")
                        << QStringList{"-05.0000V", "-00.0001V", "00.0001V", "05.0000V",
                                       "-02.5000V", "02.5001V", "-04.8474V", "04.7658V"};
    // 65535, 32768, 6553, 0, 13107, 58982, 3, 65532
    QTest::newRow("0～10V") << "0～10V" << hex("01 04 10 FF FF 80 00 19 99 00 00 33 33 E6 66 00 03 FF FC 8B 5C")
                           << QStringList{"10.0000V", "05.0001V", "00.9999V", "00.0000V",
                                          "02.0000V", "09.0001V", "00.0005V", "09.9995V"};
    // The ranges the list does not offer take effect when typed.
    // 32767, 49151, 0, 65535, 32768, 16384, 1, 65534
    QTest::newRow("±10V typed") << "±10V" << hex("01 04 10 7F FF BF FF 00 00 FF FF 80 00 40 00 00 01 FF FE 87 EA")
                                << QStringList{"-00.0002V", "04.9999V", "-10.0000V", "10.0000V",
                                               "00.0002V", "-04.9999V", "-09.9997V", "09.9997V"};
    // 13107, 0, 65535, 32768, 6554, 19661, 45875, 100; both current ranges alike.
    const QByteArray currents = hex("01 04 10 33 33 00 00 FF FF 80 00 19 9A 4C CD B3 33 00 64 1E E5");
    // Both current ranges scale as raw * 20 / 65535: 13107 gives 4 mA, and 100 gives 0.03052,
    // shown as 00.0305mA. The unit changes with the range as well as the scale.
    const QStringList milliAmps{"04.0000mA", "00.0000mA", "20.0000mA", "10.0002mA",
                                "02.0002mA", "06.0002mA", "14.0002mA", "00.0305mA"};
    QTest::newRow("0～20mA typed") << "0～20mA" << currents << milliAmps;
    QTest::newRow("4～20mA typed") << "4～20mA" << currents << milliAmps;
    QTest::newRow("the second reply") << "0～5V" << hex(SecondReply)
                                      << QStringList{"01.0000V", "01.0000V", "01.0000V", "01.0000V",
                                                     "05.0000V", "05.0000V", "05.0000V", "05.0000V"};
}

void TestVoltageInputPanel::replies()
{
    QFETCH(QString, range);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, shown);
    PanelFixture f;
    auto *panel = openReading<VoltageInputPanel>(f, Toggle);
    // The range must be in place before the reply arrives, because readings are converted on
    // arrival and are not recalculated afterwards.
    rangeBox(*panel).setCurrentText(range);
    answer(f.port(), reply);
    QCOMPARE(readings(*panel), shown);
}

void TestVoltageInputPanel::oneCorruptedByteChangesNothing()
{
    PanelFixture f;
    auto *panel = openReading<VoltageInputPanel>(f, Toggle);
    // A valid reply first gives the boxes known values. The later frames carry other registers, so
    // if one were accepted, channel 0 would change from 00.0000V to 01.0000V.
    answer(f.port(), hex(FirstReply));
    for (int k = 0; k < 21; ++k) {
        QByteArray corrupted = hex(SecondReply);
        // Flips one bit in byte k, covering address, function, byte count, data and CRC in turn. A
        // CRC-16 detects any single-bit error, so none of the 21 frames can pass by chance.
        corrupted[k] = char(corrupted.at(k) ^ 0x10);
        // Freeing the line and ticking puts a new poll out before the next answer, as in the
        // polling test, so the frame is judged as a reply to a request.
        lineFree(*panel);
        tick(*panel);
        answer(f.port(), corrupted);
        QVERIFY2(readings(*panel) == FirstShown, qPrintable(QStringLiteral("byte %1").arg(k)));
    }
    lineFree(*panel);
    tick(*panel);
    answer(f.port(), hex(SecondReply) + hex("55")); // a stray byte after a valid reply
    QCOMPARE(readings(*panel), FirstShown);
    lineFree(*panel);
    tick(*panel);
    // This frame has a matching CRC and the right length; what differs from a proper answer is
    // address 02 and function 03.
    answer(f.port(), hex(OtherReply));
    QCOMPARE(readings(*panel), FirstShown);
}

// The text has to match a range name exactly. The first row differs from the default only in its
// tilde, ASCII instead of full-width, and the third only in a blank at the end.
void TestVoltageInputPanel::nonRangeTextKeepsEveryReading_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("ASCII tilde") << "0~5V";
    QTest::newRow("lower-case v") << "0～5v";
    QTest::newRow("trailing blank") << "0～5V ";
    QTest::newRow("a range of the other voltage module") << "0～+5V";
    QTest::newRow("empty") << "";
}

void TestVoltageInputPanel::nonRangeTextKeepsEveryReading()
{
    QFETCH(QString, typed);
    PanelFixture f;
    auto *panel = openReading<VoltageInputPanel>(f, Toggle);
    answer(f.port(), hex(FirstReply));
    rangeBox(*panel).setCurrentText(typed);
    lineFree(*panel);
    tick(*panel);
    // The reply itself is valid and would show 01.0000V and 05.0000V under 0～5V, so the unchanged
    // readings are due to the typed text alone.
    answer(f.port(), hex(SecondReply));
    QCOMPARE(readings(*panel), FirstShown);
    // The panel neither corrects the text nor falls back to a listed range.
    QCOMPARE(rangeBox(*panel).currentText(), typed);
}

// The range is the panel's alone: a new pick sends nothing and shows with the next reply.
void TestVoltageInputPanel::rangeTakesEffectWithTheNextReply()
{
    PanelFixture f;
    auto *panel = openReading<VoltageInputPanel>(f, Toggle);
    answer(f.port(), hex(FirstReply));
    // The count is taken after the first exchange, so the comparison does not depend on how many
    // frames opening and starting have sent.
    const qsizetype writes = f.port().writes.size();
    rangeBox(*panel).setCurrentIndex(2); // "±5V"
    QCOMPARE(f.port().writes.size(), writes);
    QCOMPARE(readings(*panel), FirstShown);
    lineFree(*panel);
    tick(*panel);
    answer(f.port(), hex(FirstReply));
    // The same registers now read on the new scale: 13107 gives 2 - 5 = -3 V, and raw 1 gives
    // 0.00015 - 5, shown as -04.9998V.
    QCOMPARE(readings(*panel), QStringList({"-05.0000V", "-03.0000V", "-01.0000V", "00.0001V",
                                           "01.0000V", "03.0000V", "05.0000V", "-04.9998V"}));
}

void TestVoltageInputPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<VoltageInputPanel>();
    checkLayoutRules(*panel);
    // Two rows of four, channels 0 … 3 above 4 … 7, each name centred below its box.
    checkRow(*panel, channelNames(QStringLiteral("Text_Ch"), 0, 3));
    checkRow(*panel, channelNames(QStringLiteral("Text_Ch"), 4, 7));
    for (int i = 0; i < 4; ++i)
        checkColumn(*panel, {QStringLiteral("Text_Ch%1").arg(i), QStringLiteral("Text_Ch%1").arg(i + 4)});
    for (int i = 0; i < 8; ++i)
        checkLabelUnder(*panel, QStringLiteral("Ch%1").arg(i), QStringLiteral("Text_Ch%1").arg(i));
    // The range frame to the right of the readings, the configuration below them, the exit
    // at the lower right.
    checkRow(*panel, {QStringLiteral("Frame1"), QStringLiteral("Frame3")});
    // Positions are taken in window coordinates because the controls compared below may sit in
    // different frames.
    const auto place = [&](const char *name) { return placeOf(*panel, QLatin1String(name)); };
    // bottom() is the last pixel row inside a QRect, so strictly greater means that the frames do
    // not overlap.
    QVERIFY(place("Frame2").top() > place("Frame1").bottom());
    QCOMPARE(place("Frame2").left(), place("Frame1").left());
    // With both outer edges matched, the configuration frame spans the full width of the two
    // frames above it.
    QCOMPARE(place("Frame2").right(), place("Frame3").right());
    QVERIFY(place("Command_Exit").top() > place("Frame2").bottom());
    QVERIFY(place("Command_Exit").left() > panel->width() / 2);
    // The range box and the reading toggle in one column, level with the two rows.
    QCOMPARE(place("Combo_Rang_Select").left(), place("Command_Get_Data").left());
    // Centres are compared rather than tops, so a box, a button and a value field may differ in
    // height and still count as level.
    QCOMPARE(place("Combo_Rang_Select").center().y(), place("Text_Ch0").center().y());
    QCOMPARE(place("Command_Get_Data").center().y(), place("Text_Ch4").center().y());
}

void TestVoltageInputPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReading<VoltageInputPanel>(f, Toggle);
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2412")));
    rangeBox(*panel).setCurrentText(QStringLiteral("±10V"));
    answer(f.port(), hex("01 04 10 7F FF BF FF 00 00 FF FF 80 00 40 00 00 01 FF FE 87 EA"));
    // Raw 32767 would show 02.5000V under the default range, so this value confirms that the typed
    // ±10V is in use before the picture is saved.
    QCOMPARE(readings(*panel).first(), QStringLiteral("-00.0002V"));
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2412-readings")));
    checkFormBelowMenuBar(*panel, QSize(661, 309));
}

QTEST_MAIN(TestVoltageInputPanel)
#include "test_voltageinputpanel.moc"
