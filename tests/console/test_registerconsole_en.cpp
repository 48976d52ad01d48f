// SPDX-License-Identifier: GPL-3.0-or-later
// The register console in English: its refusals with their parts in English order, the
// outcomes of every kind of reply, the views, the port another window holds, no Chinese
// anywhere in the window, all of it in the size it opens at, and its picture.

#include "kit/windowentries.h"
#include "lang/language.h"
#include "link/commport.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"
#include "tests/console/consolefixture.h"
#include "tests/support/bytes.h"
#include "tests/support/chinesetext.h"
#include "tests/support/columnsfit.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/screens.h"

#include <QAction>
#include <QTest>

namespace {

// A console on a bus whose replies come on the next turn of the event loop.
struct ConsoleOnBus {
    // The order of the members matters: the ports need the bus, the console needs the ports and
    // the prompt, and the driver needs the console.
    VirtualBus bus{LineTiming::Instant};
    VirtualBusPortFactory ports{bus};
    FakePrompt prompt;
    RegisterConsole console{ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600")};
    ConsoleDriver drive{console};
};

// A failed check in here returns from this helper alone. The test is still marked as failed, but
// the caller goes on, so views() can report several views in one run.
void checkNoChinese(const RegisterConsole &console)
{
    const QStringList found = chineseTexts(console);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

} // namespace

// Needed here as well, since each test program has its own data tables with this type.
Q_DECLARE_METATYPE(RequestTexts)

class TestRegisterConsoleEnglish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useToolFont();
        // Installed once, before any test builds a console, and kept for the whole run.
        QVERIFY(Language::install(*qApp, Language::Code::English));
    }

    void refusals_data()
    {
        QTest::addColumn<RequestTexts>("typed");
        QTest::addColumn<QString>("message");
        // The parts are slave, function, first address, count and values, in that order.
        QTest::newRow("slave") << RequestTexts{"300", 3, "0", "1", ""}
                               << "Slave address “300” is not valid: enter a whole number from 0 to 255 "
                                  "(0 is a broadcast, for writes only).";
        // The function's name is put into the middle of the sentence, so it has to be translated
        // along with it.
        QTest::newRow("broadcast read") << RequestTexts{"0", 4, "0", "1", ""}
                                        << "Slave address 0 is a broadcast, which no slave answers: for "
                                           "04 Read input registers use an address from 1 to 255.";
        QTest::newRow("start") << RequestTexts{"1", 3, "0x1G", "1", ""}
                               << "Start address “0x1G” is not valid: enter a number from 0 to 65535, in decimal, "
                                  "hex after 0x or binary after 0b.";
        QTest::newRow("count") << RequestTexts{"1", 1, "0", "2001", ""}
                               << "Count “2001” is not valid: 01 Read coils takes 1 to 2000 at a time.";
        // The count comes before the address here, the other way round from the Chinese text, so
        // the parts have to be numbered and not just filled in by position. The last item would be
        // at 65539.
        QTest::newRow("past the last address") << RequestTexts{"1", 3, "65530", "10", ""}
                                               << "10 items from address 65530 go past address 65535: lower the "
                                                  "start address or the count.";
        QTest::newRow("no value") << RequestTexts{"1", 6, "0", "1", " "}
                                  << "No value to write: a register takes a number from -32768 to 65535, in decimal, "
                                     "hex after 0x or binary after 0b; several values separated by blanks or commas.";
        // 15 is function 0F. The 0 is a good coil value, so the message quotes the 2.
        QTest::newRow("coil value") << RequestTexts{"1", 15, "0", "2", "0 2"}
                                    << "Value “2” is not valid: a coil takes 0 or 1; several values separated by "
                                       "blanks or commas.";
        QTest::newRow("two for a single write") << RequestTexts{"1", 5, "0", "1", "1 0"}
                                                << "05 Write single coil writes one value: enter 1 value only "
                                                   "(there are 2).";
        // 16 is function 10. The 3 appears twice, as the count and as the number of values that
        // would do.
        QTest::newRow("values and count") << RequestTexts{"1", 16, "0", "3", "1 2"}
                                          << "There are 2 values for a count of 3: enter 1 value (written to every "
                                             "address) or 3 values.";
    }

    // Each part lands where English puts it.
    void refusals()
    {
        QFETCH(RequestTexts, typed);
        QFETCH(QString, message);
        const auto checked = ConsoleRequest::check(typed);
        const QString *refusal = std::get_if<QString>(&checked);
        // Ends the test if the request was accepted, before the pointer is read.
        QVERIFY(refusal);
        QCOMPARE(*refusal, message);
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("slave");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("outcome");
        // The outcomes that end in a measured time are given up to that point, as the test
        // compares the beginning only.
        QTest::newRow("read") << 4 << "1" << "0" << "" << "Reply correct, in ";
        QTest::newRow("write") << 6 << "3" << "20" << "7" << "Written, echo correct, in ";
        // Slave 3 is there but has no register 200, so it answers with an exception; the next row
        // asks slave 9, which is not on the bus, and gets nothing.
        QTest::newRow("exception") << 3 << "3" << "200" << "" << "Exception reply: 02 illegal data address";
        QTest::newRow("silence") << 3 << "9" << "0" << "" << "No reply within ";
        QTest::newRow("broadcast") << 6 << "0" << "20" << "7" << "Broadcast sent; no reply is awaited";
    }

    void outcomes()
    {
        QFETCH(int, function);
        QFETCH(QString, slave);
        QFETCH(QString, first);
        QFETCH(QString, values);
        QFETCH(QString, outcome);
        ConsoleOnBus f;
        f.bus.addModule(2412, 1, 9600);
        f.bus.addModule(2533, 3, 9600);
        f.console.show();
        // A count of 2 serves every row, because the single writes don't use it.
        f.drive.type(slave, quint8(function), first, QStringLiteral("2"), values);
        QVERIFY(f.drive.send());
        QVERIFY2(f.drive.outcome().startsWith(outcome), qPrintable(f.drive.outcome()));
        // Looked at after the outcome has arrived, so the texts that come only with a reply are
        // covered too.
        checkNoChinese(f.console);
    }

    // Every view, the pair views' addresses and a last register without its partner.
    void views()
    {
        ConsoleOnBus f;
        SimModule *module = f.bus.addModule(2412, 1, 9600);
        // Each register holds a different value, so a pair joined in the wrong order would show.
        for (int n = 0; n < 3; ++n)
            module->setInputRegister(n, quint16(0x4000 + n));
        // Three registers on purpose: the pair views are left with one that has no partner.
        f.drive.type(QStringLiteral("1"), 4, QStringLiteral("0"), QStringLiteral("3"));
        QVERIFY(f.drive.send());
        auto *views = f.drive.get<QComboBox>("Combo_View");
        // Goes by the box's own count, so a view added later is checked without a change here.
        for (int i = 0; i < views->count(); ++i) {
            views->setCurrentIndex(i);
            checkNoChinese(f.console);
        }
        f.drive.view(QStringLiteral("32-bit integer, high word first"));
        // 0x4000 × 65536 + 0x4001 = 1073758209. Register 2 keeps its row and says that the next
        // one is missing, rather than showing half a number.
        QCOMPARE(f.drive.table(), (QStringList{"0-1=1073758209", "2=(next register missing)"}));
    }

    // The message names the holder as its window gave it.
    void portHeldOpen()
    {
        ConsoleOnBus f;
        // A second port from the same factory plays the other window. It stays open until the test
        // ends, so the console finds COM1 taken.
        const std::unique_ptr<CommPort> held = f.ports.create();
        // The holder's name is given before the port is opened, and the message below has to
        // repeat it word for word.
        held->setHolder(QStringLiteral("the main window"));
        held->setCommPort(1);
        held->setPortOpen(true);
        f.drive.type(QStringLiteral("1"), 3, QStringLiteral("0"), QStringLiteral("1"));
        f.drive.get<QPushButton>("Command_Send")->click();
        QCOMPARE(f.prompt.errors, QStringList{QStringLiteral("COM1 is open in the main window: close it there first")});
    }

    // As the picture of the Chinese window shows it, with its entry, in the size it opens at.
    void screenshot()
    {
        VirtualBus bus(LineTiming::RealTime);
        const VirtualBusPortFactory ports(bus);
        FakePrompt prompt;
        // Declared before the console, so the entry added to it is still there when the console is
        // destroyed.
        QObject entries;
        // The action does nothing, because the entry only has to be listed; it is never triggered
        // here.
        WindowEntries::add(entries, {RegisterConsole::Title, Qt::Key_F10, [] {}});
        RegisterConsole console(ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600"));
        ConsoleDriver drive{console};
        QVERIFY(sendPictureRequests(bus, drive));
        drive.view(QStringLiteral("Signed decimal"));
        QVERIFY(saveScreen(console, QStringLiteral("register-console-en")));

        QCOMPARE(console.windowTitle(), QStringLiteral("Register console"));
        // The entry added above comes first among the window's actions, with its key in brackets.
        QCOMPARE(console.actions().constFirst()->text(), QStringLiteral("Register console (F10)"));
        checkNoChinese(console);
        const QSize needs = console.minimumSizeHint();
        // boundedTo takes the smaller width and the smaller height, so the result equals the
        // needed size only if both fit: 900×600 would become 860×600 and fail.
        QVERIFY2(needs.boundedTo(QSize(860, 620)) == needs,
                 qPrintable(QStringLiteral("needs %1×%2").arg(needs.width()).arg(needs.height())));
        checkColumnsFit(*drive.get<QTableWidget>("Table_Values"), {0});
        // The hint in the values box is read whole before anything is typed.
        auto *values = drive.get<QLineEdit>("Text_Values");
        // A hint shows only while its box is empty, so the values of the picture's requests are
        // removed first.
        values->clear();
        drive.type(QStringLiteral("1"), 16, QStringLiteral("0"), QStringLiteral("2"));
        // The hint's width in the box's own font, with 8 pixels to spare, must not exceed the box.
        QVERIFY(values->fontMetrics().horizontalAdvance(values->placeholderText()) + 8 <= values->width());
    }
};

QTEST_MAIN(TestRegisterConsoleEnglish)
#include "test_registerconsole_en.moc"
