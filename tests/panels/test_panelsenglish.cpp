// SPDX-License-Identifier: GPL-3.0-or-later
// Every panel in English: laid out by the same rules as in Chinese, without a Chinese
// character anywhere, and reading, choosing, refusing and recording as in Chinese.

#include "tests/panels/layoutrules.h"
#include "tests/panels/openmodel.h"
#include "tests/support/screens.h"

#include "lang/language.h"
#include "link/typedtext.h"
#include "readings/modelreadings.h"
#include "readings/readingrecorder.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Looks at one UTF-16 unit at a time. Signs the English texts do use, such as ± (U+00B1), ·
// (U+00B7) and … (U+2026), lie below 0x3000 and therefore pass, while a full-width colon or tilde
// counts as Chinese although it is no ideograph.
bool isChinese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) // ideographs
           || (u >= 0x3000 && u <= 0x303F)  // CJK punctuation: 、。「」
           || (u >= 0xFF00 && u <= 0xFFEF); // full-width forms: ～ ： （ ）
}

// One matching character is enough; an empty text has none and gives false.
bool hasChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isChinese);
}

// Every text a person can see of a window and what it holds, each "where: text".
QStringList shownTexts(const QWidget &window)
{
    QStringList texts;
    // The owner's object name goes in front so that a hit can be traced to its widget; empty texts
    // are dropped here, which spares the calls below a check of their own.
    auto add = [&texts](const QObject &owner, const QString &text) {
        if (!text.isEmpty())
            texts << QStringLiteral("%1: %2").arg(owner.objectName(), text);
    };
    // findChildren() returns descendants at any depth but not the window itself, so the window is
    // put in first.
    QList<const QWidget *> widgets{&window};
    for (const QWidget *w : window.findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : std::as_const(widgets)) {
        // A window title is displayed for windows alone, so one set on an embedded child is passed
        // over.
        add(*w, w->isWindow() ? w->windowTitle() : QString());
        add(*w, w->toolTip());
        add(*w, w->statusTip());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(*w, button->text());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            add(*w, label->text());
        if (const auto *frame = qobject_cast<const QGroupBox *>(w))
            add(*w, frame->title());
        // The line edit inside an editable combo box is a descendant widget too, so text typed
        // into such a box is collected here, apart from its list entries below.
        if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            add(*w, edit->text());
            add(*w, edit->placeholderText());
        }
        if (const auto *box = qobject_cast<const QComboBox *>(w)) {
            // Goes through the whole list and not just the current entry, since a person sees the
            // others on opening it.
            for (int i = 0; i < box->count(); ++i)
                add(*w, box->itemText(i));
        }
        for (const QAction *action : w->actions()) {
            add(*action, action->text());
            // QAction::toolTip() falls back on the action's text when none was set, so one entry
            // often appears twice in the result.
            add(*action, action->toolTip());
        }
    }
    return texts;
}

// Hands back the offending entries with their "where" part instead of a flag; callers compare the
// result with an empty list.
QStringList chineseIn(const QStringList &texts)
{
    QStringList found;
    for (const QString &text : texts) {
        if (hasChinese(text))
            found << text;
    }
    return found;
}

// The entries of the menu a right click on the panel's background opens.
QStringList backgroundMenu(QWidget &panel)
{
    // Emitting the signal stands in for a real right click. The slot has to return with the menu
    // still open as a direct child of the panel, because that is where the next line looks for it.
    emit panel.customContextMenuRequested(QPoint(2, 2));
    QMenu *menu = panel.findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    // An empty list also stands for "no menu at all"; noChineseCharacter() relies on this for
    // panels without a reading toggle.
    if (!menu)
        return {};
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text();
    menu->close();
    // Deleted at once and not later, so that another call finds the newly opened menu and not this
    // one.
    delete menu;
    return entries;
}

// Tries a combo box first, then a line edit. On an editable box setCurrentText() enters any text
// as if typed; on a fixed list it picks the matching entry and changes nothing when there is none.
// QFAIL marks the test as failed but returns from this helper only, so the caller runs on.
void setTyped(QWidget &panel, const QString &name, const QString &text)
{
    if (auto *box = panel.findChild<QComboBox *>(name))
        box->setCurrentText(text);
    else if (auto *edit = panel.findChild<QLineEdit *>(name))
        edit->setText(text);
    else
        QFAIL(qPrintable(name));
}

// Gives the texts in the order of the names, ready to be compared with an expected list.
// Precondition: each name belongs to a combo box or a line edit of the panel.
QStringList boxTexts(const QWidget &panel, const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names) {
        if (const auto *box = panel.findChild<QComboBox *>(name))
            texts << box->currentText();
        else
            texts << panel.findChild<QLineEdit *>(name)->text();
    }
    return texts;
}

// Counts from 0: "Text_Ch%1" with 8 gives Text_Ch0 to Text_Ch7. Names that start at 1 are had by
// dropping the first, as the 2533 row of settingsAndReadings_data() does.
QStringList numbered(const QString &pattern, int count)
{
    QStringList names;
    for (int n = 0; n < count; ++n)
        names << pattern.arg(n);
    return names;
}

// Empty for a model that does not poll; the tests below use that to tell which panels have a
// background menu and readings.
QString toggleOf(const QString &code)
{
    return PanelModel::of(code).readingToggle;
}

} // namespace

// Each test opens its panel in a PanelFixture of its own, while the language, the font and
// TestClock are shared by the whole run. No init() sets the clock back, so the 5 s that
// noChineseCharacter() adds per row carry over; checks here may depend on time elapsed within a
// test, not on the time of day.
class TestPanelsEnglish : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before any data function or test, so each panel is built with English
    // already in place. A failure here keeps the tests from running at all. The font comes first
    // because the layout checks measure text.
    void initTestCase()
    {
        useToolFont();
        QVERIFY(Language::install(*qApp, Language::Code::English));
        TestClock::now = QDateTime(QDate(2026, 12, 25), QTime(10, 21, 7));
    }

    // Shared row source, one row per panel model. The _data ending keeps QtTest from running this
    // slot as a test of its own; the data functions of the two tests below call it.
    void everyPanel_data()
    {
        QTest::addColumn<QString>("code");
        for (const PanelModel &model : PanelModel::all())
            QTest::newRow(qPrintable(model.code)) << model.code;
    }

    // Inside its parent, no overlap, every text fits, with every entry of every list shown
    // in its box and the status line's longest texts in its strip.
    void everyPanelLaidOut_data() { everyPanel_data(); }
    void everyPanelLaidOut()
    {
        QFETCH(QString, code);
        PanelFixture f;
        // Set before the panel opens so that the status strip takes part in the layout checks.
        f.statusShown = true;
        PanelBase *panel = openModel(f, code);
        checkLayoutRules(*panel);
        for (QComboBox *box : panel->findChildren<QComboBox *>()) {
            // One box is varied at a time and then put back, so the checks add up rather than
            // multiply: boxes of 4 and 3 entries cost 7 checks here, not 12. A box without a
            // selection has index -1, which setCurrentIndex() accepts as well.
            const int shown = box->currentIndex();
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                checkLayoutRules(*panel);
            }
            box->setCurrentIndex(shown);
        }
        // Panels that do not poll have no such label and skip this. The longest texts are measured
        // with the label's own font, which saves producing a million replies to see them.
        if (const auto *line = panel->findChild<QLabel *>(QStringLiteral("Label_Status"))) {
            for (const QString &text : {QStringLiteral("OK 999999 · lost 9999 · errors 999 · 99.9 s ago"),
                                        QStringLiteral("No reply 9999.9 s, readings of 23:59:59")})
                QVERIFY2(line->fontMetrics().horizontalAdvance(text) <= line->width(),
                         qPrintable(QStringLiteral("%1: %2 > %3")
                                        .arg(text)
                                        .arg(line->fontMetrics().horizontalAdvance(text))
                                        .arg(line->width())));
        }
        QVERIFY(saveScreen(*panel, QStringLiteral("panel-%1-en").arg(code)));
    }

    // Not a Chinese character as the panel opens, in its background menu, while it reads
    // and its line has fallen silent, nor in the question its exit asks.
    void noChineseCharacter_data() { everyPanel_data(); }
    void noChineseCharacter()
    {
        QFETCH(QString, code);
        PanelFixture f;
        f.statusShown = true;
        f.prompt.answer = false;
        PanelBase *panel = openModel(f, code);
        QCOMPARE(chineseIn(shownTexts(*panel)), QStringList());
        const QStringList menu = backgroundMenu(*panel);
        // Holds in both directions: a polling panel must offer a menu and any other must not.
        QCOMPARE(menu.isEmpty(), toggleOf(code).isEmpty());
        QCOMPARE(chineseIn(menu), QStringList());

        if (!toggleOf(code).isEmpty()) {
            replyTimePassed(*panel); // a load-time read that got no answer
            click(*panel, toggleOf(code));
            tick(*panel);
            // The clock moves while the poll is still unanswered, before its reply time is
            // declared over, so the status line is worked out with 5000 ms of silence and reads
            // 5.0 s.
            TestClock::advance(5000);
            replyTimePassed(*panel);
            const auto *line = panel->findChild<QLabel *>(QStringLiteral("Label_Status"));
            // Just the start is compared; the remainder of the text is covered by the search for
            // Chinese that follows.
            QVERIFY(line->text().startsWith(QStringLiteral("No reply 5.0 s")));
            QCOMPARE(chineseIn(shownTexts(*panel)), QStringList());
            saveScreen(*panel, QStringLiteral("panel-%1-en-reading").arg(code));
        }
        click(*panel, QStringLiteral("Command_Exit"));
        // The whole list is compared, so a question asked twice fails as surely as one that is
        // missing or one asked by a panel that should close silently.
        QCOMPARE(f.prompt.questions, PanelModel::of(code).exitAsks ? QStringList{"Exit the test?"} : QStringList());
        QVERIFY(f.prompt.errors.isEmpty());
    }

    // Whether a panel reads does not hang on its toggle's Chinese caption; the status line
    // counts in English.
    void readingToggle()
    {
        PanelFixture f;
        f.statusShown = true;
        auto *panel = f.open<DigitalInputPanel>();
        auto *toggle = panel->findChild<QPushButton *>(QStringLiteral("Command_Data_Read"));
        const auto *status = panel->findChild<QLabel *>(QStringLiteral("Label_Status"));
        QCOMPARE(toggle->text(), QStringLiteral("Read"));
        QCOMPARE(status->text(), QStringLiteral("Not read yet"));
        click(*panel, toggle->objectName());
        QCOMPARE(toggle->text(), QStringLiteral("Stop"));
        // The running timer, not the caption, is the proof that reading has started; the stop
        // further down is proved the same way, along with the closed port.
        QVERIFY(timerOf(*panel).isActive());
        tick(*panel);
        // Modbus request to address 1: function 02 (read discrete inputs), start 0x0000, count
        // 0x0010 = 16 inputs, then the CRC.
        QCOMPARE(lastWrite(f.port()), hex("01 02 00 00 00 10 79 C6"));
        // Nothing was answered, so freeing the line settles the poll as lost. With no valid reply
        // yet, the text below has no "s ago" part.
        lineFree(*panel);
        QCOMPARE(status->text(), QStringLiteral("OK 0 · lost 1 · errors 0"));
        QCOMPARE(status->toolTip(), QStringLiteral("Polls 1 · Replies 0 · No reply 1 · CRC errors 0 · Wrong length 0 · "
                                                   "Wrong address or function 0"));
        click(*panel, toggle->objectName());
        QCOMPARE(toggle->text(), QStringLiteral("Read"));
        QVERIFY(!timerOf(*panel).isActive());
        QVERIFY(!f.port().portOpen());
        // Stopping keeps the counts and puts "Stopped" before them.
        QCOMPARE(status->text(), QStringLiteral("Stopped · OK 0 · lost 1 · errors 0"));
    }

    // An English name typed or picked sends the code its Chinese name sends; a Chinese name
    // is no name while English is shown. Each refusal is English, quotes what was typed and
    // sends nothing.
    void typedTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("frame");  // empty: refused
        QTest::addColumn<QString>("message"); // of a refusal, %1 the quoted text
        // An empty frame marks a row as a refusal; typedTexts() branches on it.
        const QByteArray refused;
        // Function 06 writes one register: here 0x0010 gets 0x0022, the code for ±5 V. Box n of
        // the 2418 goes to register 0x10 + n, so Combo4 in the next row writes 0x0014.
        QTest::newRow("2418 ±5 V") << "2418" << "Combo0" << "±5 V" << "Command1" << hex("01 06 00 10 00 22 08 16")
                                   << QString();
        QTest::newRow("2418 0-10 V") << "2418" << "Combo4" << "0-10 V" << "Command5"
                                     << hex("01 06 00 14 00 21 09 D6") << QString();
        QTest::newRow("2424 Type K") << "2424" << "Combo1" << "Type K" << "Command1" << hex("01 06 00 10 00 31 49 DB")
                                     << QString();
        // Combo2 writes register 0x0014, not 0x0011: the 2424's even boxes follow its odd ones in
        // the register order, as its settings row further down shows. Type K is 0x31 alone and
        // 0x11 with CJC.
        QTest::newRow("2424 Type K + CJC") << "2424" << "Combo2" << "Type K + CJC" << "Command2"
                                           << hex("01 06 00 14 00 11 09 C2") << QString();
        QTest::newRow("2427 Cu50") << "2427" << "Combo_Rang_Config" << "Cu50" << "Command_Ran_Config"
                                   << hex("01 06 00 01 41 00 E8 5A") << QString();
        QTest::newRow("2533 4-20 mA") << "2533" << "Combo_ch3" << "4-20 mA" << "Command_Config3"
                                      << hex("01 06 00 12 00 04 28 0C") << QString();
        QTest::newRow("2533 0-24 mA") << "2533" << "Combo_ch1" << "0-24 mA" << "Command_Config1"
                                      << hex("01 06 00 10 00 06 08 0D") << QString();
        // Differs from the accepted "±5 V" by the space alone, so names have to match exactly.
        QTest::newRow("2418 Chinese range") << "2418" << "Combo0" << "±5V" << "Command1" << refused
                                            << "Range %1 is not valid: choose one of 0-5 V, 0-10 V, ±5 V, ±10 V "
                                               "from the list.";
        QTest::newRow("2424 Chinese type") << "2424" << "Combo1" << "K型热偶" << "Command1" << refused
                                           << "Thermocouple type %1 is not valid: choose one of Type J, Type K, "
                                              "Type T, Type E, Type R, Type S, Type B, Type J + CJC, Type K + CJC, "
                                              "Type T + CJC, Type E + CJC, Type R + CJC, Type S + CJC, Type B + CJC "
                                              "from the list.";
        // Differs from "Pt100" in case alone: the comparison respects case.
        QTest::newRow("2427 lower case") << "2427" << "Combo_Rang_Config" << "pt100" << "Command_Ran_Config" << refused
                                         << "Sensor type %1 is not valid: choose one of Pt100, Cu50, Cu100 from "
                                            "the list.";
        // Boxes count from 1 but the message counts channels from 0, hence Combo_ch2 and "Channel
        // 1".
        QTest::newRow("2533 Chinese range") << "2533" << "Combo_ch2" << "0～+5V" << "Command_Config2" << refused
                                            << "Channel 1 range %1 is not valid: choose one of 0-5 V, 0-10 V, ±5 V, "
                                               "±10 V, 4-20 mA, 0-20 mA, 0-24 mA from the list.";
        // Five hexadecimal digits, one more than the four allowed.
        QTest::newRow("2533 value") << "2533" << "Text_Ch1" << "12345" << "Command_Ch0" << refused
                                    << "Channel 0 output value %1 is not valid: enter four hexadecimal digits "
                                       "(0000 … FFFF).";
        QTest::newRow("address") << "2412" << "Combo_Addr" << "300" << "Command_Config" << refused
                                 << "Device ID %1 is not valid: enter a whole number from 0 to 255.";
        QTest::newRow("rate") << "2117" << "Combo2" << "9601" << "Command1" << refused
                              << "Baud rate %1 is not valid: choose a rate from the list.";
    }

    void typedTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QByteArray, frame);
        QFETCH(QString, message);
        PanelFixture f;
        f.prompt.answer = false;
        PanelBase *panel = openModel(f, code);
        // Lets go of the line after whatever the panel sent on opening, so that the count taken
        // next holds those writes and a refusal can be shown to add none.
        lineFree(*panel);
        const qsizetype writes = f.port().writes.size();
        setTyped(*panel, box, typed);
        click(*panel, button);
        lineFree(*panel);
        if (frame.isEmpty()) {
            // Exactly one message is expected, with the typed text quoted by the same
            // TypedText::quoted() the link code offers.
            QCOMPARE(f.prompt.errors, QStringList{message.arg(TypedText::quoted(typed))});
            QCOMPARE(f.port().writes.size(), writes);
            return;
        }
        QCOMPARE(lastWrite(f.port()), frame);
        QCOMPARE(f.prompt.errors, QStringList());
        QCOMPARE(chineseIn(f.prompt.questions), QStringList()); // the 2427's re-power notice
    }

    // What a module's settings read back show in English, and readings under English
    // range names scale as under the Chinese ones.
    void settingsAndReadings_data()
    {
        QTest::addColumn<QString>("code");
        // An empty settingsReply means the boxes are set by hand instead of being filled from the
        // module; an empty reply, two columns on, ends the row after the settings check.
        QTest::addColumn<QByteArray>("settingsReply");
        QTest::addColumn<QStringList>("settingBoxes");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        const QStringList readings2418 = numbered(QStringLiteral("Text_Ch%1"), 8);
        // 0-5 V and 0-10 V divide by 65535: 0x8000 on 0-10 V is 32768 / 65535 × 10 = 5.0001. The ±
        // ranges fit 65536 instead: 0xF400 on ±5 V is 62464 / 65536 × 10 - 5 = 4.53125, shown as
        // 4.5313, and 0xFFFF on ±10 V stops at 9.9997. The 2412's ±5 V row below divides by 65535,
        // so there 0xFFFF reaches 5.0000.
        QTest::newRow("2418 every range")
            << "2418" << hex("01 03 10 00 20 00 21 00 22 00 23 00 20 00 21 00 22 00 23 E8 FF")
            << numbered(QStringLiteral("Combo%1"), 8)
            << QStringList{"0-5 V", "0-10 V", "±5 V", "±10 V", "0-5 V", "0-10 V", "±5 V", "±10 V"}
            << hex("01 04 10 FF FF 80 00 0C 00 40 00 00 00 FF FF F4 00 FF FF 4B C3")
            << QStringList{"05.0000V", "05.0001V", "-04.5313V", "-05.0000V", "00.0000V", "10.0000V", "04.5313V",
                           "09.9997V"};
        // Registers 0 to 3 fill the odd boxes and 4 to 7 the even ones. The low byte alone
        // decides: 0x0131 is Type K and 0xFF33 Type E. Low bytes that name no type, here 0x00,
        // 0x37 and 0x99, show as Type J.
        QTest::newRow("2424 types") << "2424" << hex("01 03 10 00 10 00 36 01 31 00 00 00 37 00 15 FF 33 00 99 F1 2D")
                                    << QStringList{"Combo1", "Combo3", "Combo5", "Combo7", "Combo2", "Combo4",
                                                   "Combo6", "Combo8"}
                                    << QStringList{"Type J + CJC", "Type B", "Type K", "Type J", "Type J",
                                                   "Type S + CJC", "Type E", "Type J"}
                                    << QByteArray() << QStringList();
        // Four registers in channel order, for Combo_ch1 to Combo_ch4; mid(1) drops the Combo_ch0
        // that numbered() starts with. Code 4 is 4-20 mA, the same code typedTexts_data() expects
        // to be sent.
        QTest::newRow("2533 ranges") << "2533" << hex("01 03 08 00 00 00 01 00 04 00 03 A9 D7")
                                     << numbered(QStringLiteral("Combo_ch%1"), 5).mid(1)
                                     << QStringList{"0-5 V", "0-10 V", "4-20 mA", "±10 V"} << QByteArray()
                                     << QStringList();
        // The 2412 keeps no range: the box's own, picked or typed.
        QTest::newRow("2412 ±5 V") << "2412" << QByteArray() << QStringList{"Combo_Rang_Select"}
                                   << QStringList{"±5 V"}
                                   << hex("01 04 10 00 00 7F FF 80 00 FF FF 40 00 C0 00 03 E8 FA 00 DA F4")
                                   << QStringList{"-05.0000V", "-00.0001V", "00.0001V", "05.0000V", "-02.5000V",
                                                  "02.5001V", "-04.8474V", "04.7658V"};
        // The 4-20 mA range scales from zero, raw / 65535 × 20: 0x0000 shows 00.0000mA, not 4, and
        // 0x3333 = 13107 gives 04.0000mA.
        QTest::newRow("2412 4-20 mA typed") << "2412" << QByteArray() << QStringList{"Combo_Rang_Select"}
                                            << QStringList{"4-20 mA"}
                                            << hex("01 04 10 33 33 00 00 FF FF 80 00 19 9A 4C CD B3 33 00 64 1E E5")
                                            << QStringList{"04.0000mA", "00.0000mA", "20.0000mA", "10.0002mA",
                                                           "02.0002mA", "06.0002mA", "14.0002mA", "00.0305mA"};
    }

    void settingsAndReadings()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, settingsReply);
        QFETCH(QStringList, settingBoxes);
        QFETCH(QStringList, settings);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, shown);
        PanelFixture f;
        PanelBase *panel = openModel(f, code);
        if (settingsReply.isEmpty()) {
            for (int n = 0; n < settingBoxes.size(); ++n)
                setTyped(*panel, settingBoxes.at(n), settings.at(n));
        } else {
            // Answers the read the panel sends by itself on opening, so no click comes before it.
            answer(f.port(), settingsReply);
        }
        // Checks both ways of filling the boxes: that the module's codes were turned into names,
        // or that the box took the text set by hand.
        QCOMPARE(boxTexts(*panel, settingBoxes), settings);
        if (reply.isEmpty())
            return;
        // The exchange from opening has to be over before polling starts, so that the reply below
        // is taken as the answer to the poll.
        lineFree(*panel);
        click(*panel, toggleOf(code));
        tick(*panel);
        answer(f.port(), reply);
        QCOMPARE(boxTexts(*panel, numbered(QStringLiteral("Text_Ch%1"), 8)), shown);
    }

    // A recording's header names its columns in English.
    void recordingHeader()
    {
        // Built from the model's channel list alone; neither a panel nor a file is needed.
        const QStringList header = ReadingRecorder(ModelReadings::of(QStringLiteral("2424"))->channels).header();
        // Three time columns, then four per channel, so the first seven end with Ch0.
        QCOMPARE(header.mid(0, 7),
                 (QStringList{"Time", "Date and time", "Seconds", "Ch0 shown", "Ch0 value", "Ch0 unit", "Ch0 raw"}));
        // The cold junction is recorded as a channel of its own, after the inputs, with the same
        // four columns.
        QCOMPARE(header.mid(header.size() - 4),
                 (QStringList{"Cold junction shown", "Cold junction value", "Cold junction unit", "Cold junction raw"}));
        QCOMPARE(chineseIn(header), QStringList());
    }
};

// Creates the QApplication that initTestCase() reaches through qApp. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPanelsEnglish)
#include "test_panelsenglish.moc"
