// SPDX-License-Identifier: GPL-3.0-or-later
// The seven-channel frequency panel of model 2961.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/pollingpanelcheck.h"
#include "tests/support/screens.h"

#include "panels/analog_in/frequencypanel.h"

#include <QTest>

using namespace PollingPanelCheck;

namespace {

// Registers 0, 500, 999, 1000, 12345, 65535 and 7 Hz in a function-4 reply.
const PolledPanel Frequencies{
    QStringLiteral("Command_Data_Read"),
    7,
    hex("0C 04 00 00 00 07 B0 D5"),
    hex("01 04 00 00 00 07 B1 C8"),
    19,
    hex("01 04 0E 0000 01F4 03E7 03E8 3039 FFFF 0007 A924"),
    {".0000 KHz", ".5000 KHz", ".9990 KHz", "1.0000 KHz", "12.3450 KHz", "65.5350 KHz", ".0070 KHz"},
};

} // namespace

// Checks how seven registers in hertz are read and shown as kilohertz, and how the boxes are
// placed. Most tests hand the shared Frequencies record to the templates of PollingPanelCheck,
// which take the panel type as a parameter; the record holds the toggle's name, the expected
// requests, a good reply and its texts. Changing that reply therefore means changing its texts
// too, and it affects several tests at once. Layout and screenshots work on the panel directly.
class TestFrequencyPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void loadsIdle() { loadsIdleAndExitsWithoutAsking<FrequencyPanel>(Frequencies); }
    void polls() { pollsEveryTick<FrequencyPanel>(Frequencies); }
    void readings_data();
    void readings();
    // The rejected rows are derived from the good reply, so they follow it when it changes.
    void rejectedReplies_data() { addRejectedRows(Frequencies.reply); }
    void rejectedReplies();
    void stopAndStart();
    void slowLine() { slowLinePollsEveryOtherTick<FrequencyPanel>(Frequencies); }
    void layout();
    void screenshots();
};

void TestFrequencyPanel::readings_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("texts");
    // The value is divided by 1000 and shown with four decimals and no zero before the point: 500
    // gives ".5000 KHz" and 12345 gives "12.3450 KHz". 65535 must stay positive.
    QTest::newRow("hertz as kilohertz") << Frequencies.reply << Frequencies.shown;
    // Each channel gets a different value, so swapped boxes would show, and 1 Hz has to keep its
    // zeros after the point: ".0010 KHz".
    QTest::newRow("small values")
        << hex("01 04 0E 0001 0002 0003 0004 0005 0006 0007 98ED")
        << QStringList{".0010 KHz", ".0020 KHz", ".0030 KHz", ".0040 KHz", ".0050 KHz", ".0060 KHz", ".0070 KHz"};
}

void TestFrequencyPanel::readings()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, texts);
    showsReply<FrequencyPanel>(Frequencies, reply, texts);
}

void TestFrequencyPanel::rejectedReplies()
{
    QFETCH(QByteArray, rejected);
    rejectedReplyChangesNothing<FrequencyPanel>(Frequencies, rejected);
}

void TestFrequencyPanel::stopAndStart()
{
    valuesStayAcrossStopAndStart<FrequencyPanel>(
        Frequencies, hex("01 04 0E 0000 0000 0000 0000 0000 0000 2710 B71B"),
        {".0000 KHz", ".0000 KHz", ".0000 KHz", ".0000 KHz", ".0000 KHz", ".0000 KHz", "10.0000 KHz"});
}

// Four boxes above three, in columns, each with its name centred beneath it; the toggle
// in its own frame to the right.
void TestFrequencyPanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<FrequencyPanel>();
    checkLayoutRules(*panel);
    checkRow(*panel, controlNames("Text_Ch%1", {0, 1, 2, 3}));
    checkRow(*panel, controlNames("Text_Ch%1", {4, 5, 6}));
    // Pairs 0 with 4, 1 with 5 and 2 with 6; box 3 has nothing beneath it.
    for (int column = 0; column < 3; ++column)
        checkColumn(*panel, controlNames("Text_Ch%1", {column, column + 4}));
    for (int n = 0; n < Frequencies.channels; ++n)
        checkLabelUnder(*panel, QStringLiteral("Ch%1").arg(n), QStringLiteral("Text_Ch%1").arg(n));
    const QWidget *frame = box(*panel, 0).parentWidget();
    QCOMPARE(frame->objectName(), QStringLiteral("Frame1"));
    const QWidget *toggleFrame = panel->findChild<QPushButton *>(Frequencies.toggle)->parentWidget();
    QCOMPARE(toggleFrame->geometry().top(), frame->geometry().top());
    QCOMPARE(toggleFrame->geometry().height(), frame->geometry().height());
    // QRect::right() is the last column inside the frame, so a strictly greater left edge means
    // that the two do not overlap.
    QVERIFY(toggleFrame->geometry().left() > frame->geometry().right());
}

void TestFrequencyPanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReading<FrequencyPanel>(f, Frequencies.toggle);
    answer(f.port(), Frequencies.reply);
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2961")));
    checkFormBelowMenuBar(*panel, QSize(661, 309));
    // Channel 4 carries 3039, which is 12345 Hz.
    QCOMPARE(box(*panel, 4).text(), QStringLiteral("12.3450 KHz"));
}

QTEST_MAIN(TestFrequencyPanel)
#include "test_frequencypanel.moc"
