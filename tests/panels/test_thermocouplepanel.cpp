// SPDX-License-Identifier: GPL-3.0-or-later
// The eight-channel thermocouple panel of model 2424.

#include "tests/panels/layoutcheck.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/screens.h"

#include "link/typedtext.h"
#include "panels/analog_in/thermocouplepanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Fault = QStringLiteral("8888.8℃");
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

const QByteArray TypeRead = hex("01 03 00 10 00 08 45 C9");
const QByteArray Poll = hex("01 04 00 00 00 09 30 0C");
// Registers 16 … 23: 0x0010, 0x0036, 0x0131, 0x0000, 0x0037, 0x0015, 0xFF33, 0x0099.
const QByteArray TypeReply = hex("01 03 10 00 10 00 36 01 31 00 00 00 37 00 15 FF 33 00 99 F1 2D");
// Channels 253, 0, 9, 12345, 65534, 65535, 65436, 1; cold junction 65535.
const QByteArray Temperatures = hex("01 04 12 00 FD 00 00 00 09 30 39 FF FE FF FF FF 9C 00 01 FF FF B2 7F");

// The row controls in channel order (the names are not in row order).
const QStringList TypeBoxes{"Combo1", "Combo3", "Combo5", "Combo7", "Combo2", "Combo4", "Combo6", "Combo8"};
const QStringList SetButtons{"Command1", "Command3", "Command5", "Command7",
                             "Command2", "Command4", "Command6", "Command8"};

QComboBox &box(const QWidget &panel, const QString &name)
{
    return *panel.findChild<QComboBox *>(name);
}

QLineEdit &valueBox(const QWidget &panel, int channel)
{
    return *panel.findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(channel));
}

QColor textColour(const QLineEdit &box)
{
    return box.palette().color(QPalette::Active, QPalette::Text);
}

QStringList typeTexts(const QWidget &panel)
{
    QStringList texts;
    for (const QString &name : TypeBoxes)
        texts << box(panel, name).currentText();
    return texts;
}

QStringList valueTexts(const QWidget &panel)
{
    QStringList texts;
    for (int n = 0; n < 8; ++n)
        texts << valueBox(panel, n).text();
    return texts;
}

// Loaded, the type reply in, reading on and the first poll on the line.
ThermocouplePanel *openReadingPanel(PanelFixture &f)
{
    auto *panel = f.open<ThermocouplePanel>();
    answer(f.port(), TypeReply);
    lineFree(*panel);
    click(*panel, QStringLiteral("Command_Get_Data"));
    tick(*panel);
    return panel;
}

QStringList rowOf(int channel)
{
    return {QStringLiteral("Label_Ch%1").arg(channel), QStringLiteral("Label_Range%1").arg(channel),
            TypeBoxes.at(channel), SetButtons.at(channel), QStringLiteral("Text_Ch%1").arg(channel)};
}

// A channel row: one top and height, left to right, the same gap between neighbours.
void checkChannelRow(const QWidget &panel, const QStringList &names)
{
    QList<QRect> places;
    for (const QString &name : names)
        places << panel.findChild<QWidget *>(name)->geometry();
    const int gap = places.at(1).left() - places.at(0).right();
    QVERIFY(gap > 1);
    for (qsizetype i = 1; i < places.size(); ++i) {
        QCOMPARE(places.at(i).top(), places.at(0).top());
        QCOMPARE(places.at(i).height(), places.at(0).height());
        QCOMPARE(places.at(i).left() - places.at(i - 1).right(), gap);
    }
}

} // namespace

class TestThermocouplePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void loadReadsTheTypes();
    void typeRepliesThatChangeNothing_data();
    void typeRepliesThatChangeNothing();
    void temperatures();
    void temperatureRepliesThatChangeNothing_data();
    void temperatureRepliesThatChangeNothing();
    void stopShowsTheMarker();
    void setType_data();
    void setType();
    void refusedTypeText_data();
    void refusedTypeText();
    void typeWriteBetweenPolls();
    void replyAfterStopChangesNothing();
    void layout();
    void screenshots();
};

// The last step of the load reads the eight types; a box whose code has no name keeps
// what it showed, and the high byte of a register does not count.
void TestThermocouplePanel::loadReadsTheTypes()
{
    PanelFixture f;
    auto *panel = f.open<ThermocouplePanel>();
    QCOMPARE(f.port().writes.size(), 1);
    QCOMPARE(lastWrite(f.port()), TypeRead);
    QCOMPARE(f.port().rThreshold(), 21);
    QVERIFY(f.port().portOpen());
    QVERIFY(!timerOf(*panel).isActive());
    for (int n = 0; n < 8; ++n)
        QVERIFY(!valueBox(*panel, n).isEnabled());
    QCOMPARE(typeTexts(*panel), QStringList(8, QStringLiteral("J型热偶")));

    box(*panel, QStringLiteral("Combo7")).setCurrentText(QStringLiteral("T型热偶"));
    answer(f.port(), TypeReply);
    QCOMPARE(typeTexts(*panel), (QStringList{"J型热偶+温补", "B型热偶", "K型热偶", "T型热偶", "J型热偶", "S型热偶+温补",
                                             "E型热偶", "J型热偶"}));
    QVERIFY(f.port().portOpen());
    QCOMPARE(f.port().writes.size(), 1); // read once, and only at load
}

void TestThermocouplePanel::typeRepliesThatChangeNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("wrong last CRC byte") << hex("01 03 10 00 10 00 36 01 31 00 00 00 37 00 15 FF 33 00 99 F1 2E");
    QTest::newRow("one data byte corrupted") << hex("01 03 10 00 11 00 36 01 31 00 00 00 37 00 15 FF 33 00 99 F1 2D");
    QTest::newRow("byte count 18") << hex("01 03 12 00 10 00 36 01 31 00 00 00 37 00 15 FF 33 00 99 00 00 FC 35");
}

void TestThermocouplePanel::typeRepliesThatChangeNothing()
{
    QFETCH(QByteArray, reply);
    PanelFixture f;
    auto *panel = f.open<ThermocouplePanel>();
    answer(f.port(), reply);
    QCOMPARE(typeTexts(*panel), QStringList(8, QStringLiteral("J型热偶")));
}

// Reading enables the value boxes; a reply fills them, a channel at 65535 in red with the
// marker, the others in blue. The cold junction has no fault test and keeps its colour.
void TestThermocouplePanel::temperatures()
{
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    QLineEdit &coldJunction = *panel->findChild<QLineEdit *>(QStringLiteral("Text_Temp"));
    const QColor coldColour = textColour(coldJunction);
    QCOMPARE(lastWrite(f.port()), Poll);
    QCOMPARE(f.port().rThreshold(), 23);
    for (int n = 0; n < 8; ++n)
        QVERIFY(valueBox(*panel, n).isEnabled());

    answer(f.port(), Temperatures);
    QCOMPARE(valueTexts(*panel), (QStringList{"025.3℃", "000.0℃", "000.9℃", "1234.5℃", "6553.4℃", Fault,
                                              "6543.6℃", "000.1℃"}));
    for (int n = 0; n < 8; ++n)
        QCOMPARE(textColour(valueBox(*panel, n)), n == 5 ? Red : Blue);
    QCOMPARE(coldJunction.text(), QStringLiteral("6553.5℃"));
    QCOMPARE(textColour(coldJunction), coldColour);
    QVERIFY(coldJunction.isEnabled());
    QCOMPARE(typeTexts(*panel).at(0), QStringLiteral("J型热偶+温补")); // a temperature reply sets no type
}

void TestThermocouplePanel::temperatureRepliesThatChangeNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("wrong last byte") << hex("01 04 12 01 00 01 00 01 00 01 00 01 00 01 00 01 00 01 00 00 F3 FA 3B");
    QTest::newRow("one data byte corrupted") << hex("01 04 12 01 00 01 00 01 00 01 01 01 00 01 00 01 00 01 00 00 F3 FA 3A");
    QTest::newRow("function 3 reply of nine") << hex("01 03 12 00 10 00 36 01 31 00 00 00 37 00 15 FF 33 00 99 00 00 FC 35");
}

void TestThermocouplePanel::temperatureRepliesThatChangeNothing()
{
    QFETCH(QByteArray, reply);
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    answer(f.port(), Temperatures);
    const QStringList before = valueTexts(*panel);
    replyTimePassed(*panel);
    tick(*panel);
    answer(f.port(), reply);
    QCOMPARE(valueTexts(*panel), before);
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("Text_Temp"))->text(), QStringLiteral("6553.5℃"));
}

// Stopping disables the eight boxes with the marker, colours as they were; starting again
// enables them, still showing the marker until the next reply.
void TestThermocouplePanel::stopShowsTheMarker()
{
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    answer(f.port(), Temperatures);

    click(*panel, QStringLiteral("Command_Get_Data"));
    QVERIFY(!f.port().portOpen());
    QVERIFY(!timerOf(*panel).isActive());
    QCOMPARE(valueTexts(*panel), QStringList(8, Fault));
    for (int n = 0; n < 8; ++n) {
        QVERIFY(!valueBox(*panel, n).isEnabled());
        QCOMPARE(textColour(valueBox(*panel, n)), n == 5 ? Red : Blue);
    }
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("Text_Temp"))->text(), QStringLiteral("6553.5℃"));

    click(*panel, QStringLiteral("Command_Get_Data"));
    QVERIFY(f.port().portOpen());
    QCOMPARE(valueTexts(*panel), QStringList(8, Fault));
    for (int n = 0; n < 8; ++n)
        QVERIFY(valueBox(*panel, n).isEnabled());
}

void TestThermocouplePanel::setType_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typeBox");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("frame");
    // Channel n writes register 16 + n with the text of the box in its own row.
    QTest::newRow("channel 0") << "Command1" << "Combo1" << "K型热偶" << hex("01 06 00 10 00 31 49 DB");
    QTest::newRow("channel 1") << "Command3" << "Combo3" << "T型热偶" << hex("01 06 00 11 00 32 58 1A");
    QTest::newRow("channel 2") << "Command5" << "Combo5" << "E型热偶" << hex("01 06 00 12 00 33 69 DA");
    QTest::newRow("channel 3") << "Command7" << "Combo7" << "R型热偶" << hex("01 06 00 13 00 34 79 D8");
    QTest::newRow("channel 4") << "Command2" << "Combo2" << "K型热偶+温补" << hex("01 06 00 14 00 11 09 C2");
    QTest::newRow("channel 5") << "Command4" << "Combo4" << "S型热偶" << hex("01 06 00 15 00 35 58 19");
    QTest::newRow("channel 6") << "Command6" << "Combo6" << "B型热偶+温补" << hex("01 06 00 16 00 16 E9 C0");
    QTest::newRow("channel 7") << "Command8" << "Combo8" << "J型热偶+温补" << hex("01 06 00 17 00 10 38 02");
}

// A type write awaits no reply and leaves the port open; nothing follows it.
void TestThermocouplePanel::setType()
{
    QFETCH(QString, button);
    QFETCH(QString, typeBox);
    QFETCH(QString, type);
    QFETCH(QByteArray, frame);
    PanelFixture f;
    auto *panel = f.open<ThermocouplePanel>();
    replyTimePassed(*panel); // the type reply never came
    box(*panel, typeBox).setCurrentText(type);

    click(*panel, button);
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), frame);
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    settle();
    QVERIFY(f.port().portOpen());
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(f.prompt.errors.isEmpty());
    QCOMPARE(f.port().writes.size(), 2); // no read-back of the types
}

void TestThermocouplePanel::refusedTypeText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("lower-case j") << "j型热偶";
    QTest::newRow("full-width J") << "Ｊ型热偶";
    QTest::newRow("full-width plus") << "K型热偶＋温补";
    QTest::newRow("traditional character") << "K型熱偶";
    QTest::newRow("trailing blank") << "K型热偶 ";
    QTest::newRow("letter only") << "K";
    QTest::newRow("empty") << "";
}

// A text that is none of the fourteen names sends nothing: the module's type is never
// set from a typo. One message quotes it and names the accepted texts.
void TestThermocouplePanel::refusedTypeText()
{
    QFETCH(QString, typed);
    PanelFixture f;
    auto *panel = f.open<ThermocouplePanel>();
    replyTimePassed(*panel);
    box(*panel, QStringLiteral("Combo2")).setCurrentText(typed);

    click(*panel, QStringLiteral("Command2"));
    settle();
    QCOMPARE(f.port().writes.size(), 1);
    QCOMPARE(f.prompt.errors.size(), 1);
    const QString message = f.prompt.errors.first();
    QVERIFY2(message.contains(TypedText::quoted(typed)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("J型热偶、K型热偶")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("B型热偶+温补")), qPrintable(message));
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(f.port().portOpen());
    QCOMPARE(box(*panel, QStringLiteral("Combo2")).currentText(), typed);
}

// A type write pressed while a poll's reply is on the line waits for it; the reply is
// shown, the write goes out, and the next tick polls again.
void TestThermocouplePanel::typeWriteBetweenPolls()
{
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    box(*panel, QStringLiteral("Combo2")).setCurrentText(QStringLiteral("K型热偶+温补"));
    click(*panel, QStringLiteral("Command2"));
    QCOMPARE(f.port().writes.size(), 2);
    QCOMPARE(lastWrite(f.port()), Poll);

    answer(f.port(), Temperatures);
    QCOMPARE(valueBox(*panel, 0).text(), QStringLiteral("025.3℃"));
    replyTimePassed(*panel); // the silence after the reply
    QCOMPARE(f.port().writes.size(), 3);
    QCOMPARE(lastWrite(f.port()), hex("01 06 00 14 00 11 09 C2"));
    QCOMPARE(f.port().rThreshold(), Frames::EchoLength); // the write is confirmed by its echo
    settle();
    QVERIFY(f.port().portOpen());

    replyTimePassed(*panel); // the echo
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 4);
    QCOMPARE(lastWrite(f.port()), Poll);
    QCOMPARE(f.port().rThreshold(), 23);
    answer(f.port(), hex("01 04 12 01 00 01 00 01 00 01 00 01 00 01 00 01 00 01 00 00 F3 FA 3A"));
    QCOMPARE(valueBox(*panel, 0).text(), QStringLiteral("025.6℃"));
}

// One row per channel from channel 0 at the top, each row's controls side by side; the
// cold junction to the right of the rows, the toggle at the test frame's lower right and
// the exit at the window's.
// The poll's reply comes after the stop, which waited behind a type write: the boxes stay
// disabled with the marker, as the stop left them.
void TestThermocouplePanel::replyAfterStopChangesNothing()
{
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    click(*panel, QStringLiteral("Command2"));
    click(*panel, QStringLiteral("Command_Get_Data"));
    QCOMPARE(valueTexts(*panel), QStringList(8, Fault));

    answer(f.port(), Temperatures);
    lineFree(*panel);
    QCOMPARE(lastWrite(f.port()).left(4), hex("01 06 00 14")); // the write still went out
    QCOMPARE(valueTexts(*panel), QStringList(8, Fault));
    for (int n = 0; n < 8; ++n)
        QVERIFY(!valueBox(*panel, n).isEnabled());
    QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("Command_Get_Data"))->text(), QStringLiteral("读    取"));
    QVERIFY(!f.port().portOpen());
}

void TestThermocouplePanel::layout()
{
    PanelFixture f;
    auto *panel = f.open<ThermocouplePanel>();
    checkLayoutRules(*panel);
    for (int column = 0; column < 5; ++column) {
        QStringList names;
        for (int n = 0; n < 8; ++n)
            names << rowOf(n).at(column);
        checkColumn(*panel, names);
    }
    for (int n = 0; n < 8; ++n) {
        checkChannelRow(*panel, rowOf(n));
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label_Ch%1").arg(n))->text(),
                 QStringLiteral("通道%1---").arg(n));
        QCOMPARE(box(*panel, TypeBoxes.at(n)).count(), 14);
        QCOMPARE(panel->findChild<QPushButton *>(SetButtons.at(n))->text(), QStringLiteral("配  置"));
    }

    const auto *test = panel->findChild<QGroupBox *>(QStringLiteral("Frame1"));
    QCOMPARE(test->title(), QStringLiteral("QLIX2424RM测试 "));
    const QWidget *coldJunction = panel->findChild<QLineEdit *>(QStringLiteral("Text_Temp"))->parentWidget();
    QCOMPARE(coldJunction->parentWidget(), test);
    QCOMPARE(qobject_cast<const QGroupBox *>(coldJunction)->title(), QString());
    QVERIFY(coldJunction->x() > valueBox(*panel, 0).geometry().right());
    QVERIFY(coldJunction->y() <= valueBox(*panel, 0).y());

    const QRect toggle = panel->findChild<QPushButton *>(QStringLiteral("Command_Get_Data"))->geometry();
    QCOMPARE(toggle.bottom(), valueBox(*panel, 7).geometry().bottom());
    QCOMPARE(toggle.right(), coldJunction->geometry().right());

    const QRect exit = panel->findChild<QPushButton *>(QStringLiteral("Command_Exit"))->geometry();
    const QRect config = panel->findChild<QGroupBox *>(QStringLiteral("Frame2"))->geometry();
    QCOMPARE(exit.right(), test->geometry().right());
    QCOMPARE(exit.bottom(), config.bottom());
    QVERIFY(exit.left() > config.right());
}

void TestThermocouplePanel::screenshots()
{
    PanelFixture f;
    auto *panel = openReadingPanel(f);
    answer(f.port(), Temperatures);
    checkFormBelowMenuBar(*panel, QSize(663, 343));
    QVERIFY(saveScreen(*panel, QStringLiteral("panel-2424")));
}

QTEST_MAIN(TestThermocouplePanel)
#include "test_thermocouplepanel.moc"
