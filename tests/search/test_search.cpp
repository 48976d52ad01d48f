// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/mainwindow.h"
#include "link/reply.h"
#include "search/identification.h"
#include "search/resultsgrid.h"
#include "tests/support/answeringpeer.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/searchdrive.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Tests the module search through the main window, and its address and rate stepping alone. The
// Search fixture owns a fake port factory, a fake prompt and a window built on both, in that order
// because the window refers to the other two. Tests mostly call onTick() in place of waiting for
// the timer: a tick writes a query to the fake port, deliver() plays the module's reply, and a
// short turn of the event loop lets the reply reach the grid. Results are read from the port's
// recorded writes, the widgets and the sweep.
struct Search {
    FakePortFactory ports;
    FakePrompt prompt;
    MainWindow window{ports, prompt};

    // Looks a widget up by its object name and type; a name that does not match gives null, which
    // the callers here do not check.
    template <typename T> T *get(const char *name) { return window.findChild<T *>(QString::fromLatin1(name)); }
    // The cast holds because the window gets its ports from FakePortFactory.
    FakeCommPort &port() { return static_cast<FakeCommPort &>(window.port()); }
    QPushButton *button(const char *name) { return get<QPushButton>(name); }
    ResultsGrid *grid() { return get<ResultsGrid>("MSFlexGrid"); }
    QTimer *timer() { return get<QTimer>("Timer"); }

    // The rate is chosen before the click, since the first pass runs at it. The button is enabled
    // by hand because many tests have not opened the port with Command_Open, and click() does
    // nothing on a disabled button.
    void start(const QString &rate = QStringLiteral("9600"))
    {
        get<QComboBox>("Combo_Baud")->setCurrentText(rate);
        button("Command_Type")->setEnabled(true);
        button("Command_Type")->click();
    }
    // Runs ticks until the search ends (the timer stops), at most limit ticks.
    int runToEnd(int limit = 9 * 254 + 1)
    {
        // The default limit is 9 * 254 + 1 = 2287 ticks: the longest search here has nine passes
        // of 254 addresses, and one last tick ends it. The limit keeps a search that fails to stop
        // from hanging the test.
        int ticks = 0;
        while (timer()->isActive() && ticks < limit) {
            window.onTick();
            ++ticks;
        }
        return ticks;
    }
    // "快速搜索" of the window's menu.
    QAction *quickSearch()
    {
        // Matched by its text; null if the window has no such action.
        for (QAction *action : window.actions()) {
            if (action->text() == QStringLiteral("快速搜索"))
                return action;
        }
        return nullptr;
    }
    // The rate of each pass, in the order the queries went out.
    QStringList passRates()
    {
        // Takes the rate from settings such as "9600,n,8,1" and drops only repeats that follow one
        // another. A rate that returns in a later pass is therefore listed again, as 9600 is in
        // the "none" row of rateOrder.
        QStringList rates;
        for (const auto &w : port().writes) {
            const QString rate = w.settings.section(',', 0, 0);
            if (rates.isEmpty() || rates.last() != rate)
                rates << rate;
        }
        return rates;
    }
};

} // namespace

// Tests that need a window build their own Search, so no port, grid or sweep state passes from one
// to the next.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void queries()
    {
        Search s;
        s.start();
        QVERIFY(s.timer()->isActive());
        // Bytes that come in while a query goes out (an echo, a late reply) are thrown away
        // after the write, never kept for the reply handler.
        s.port().deliverDuringWrite = hex("AA BB");
        s.window.onTick();
        // Address 1, function 3, start register 0, 16 registers, then the CRC.
        QCOMPARE(s.port().writes.last().bytes, hex("01 03 00 00 00 10 44 06"));
        QCOMPARE(s.port().inBufferCount(), 0);
        // A full reply is 3 leading bytes, 16 registers of 2 bytes and 2 CRC bytes: 3 + 32 + 2 =
        // 37. The port reports received data only from that length on.
        QCOMPARE(s.port().rThreshold(), 37);

        // Changed in mid-sweep without a restart: the protocol is looked up at the tick, so the
        // next query already has the other form while the address goes on to 2.
        s.get<QComboBox>("Combo_Protocol")->setCurrentText("zTOR");
        s.port().deliverDuringWrite = hex("AA BB");
        s.window.onTick();
        // This form ends in a plain sum instead of a CRC: 02 + 03 + F0 + 00 = F5.
        QCOMPARE(s.port().writes.last().bytes, hex("02 03 F0 00 F5"));
        QCOMPARE(s.port().inBufferCount(), 0);
        QCOMPARE(s.port().rThreshold(), 11);

        // Any other protocol text sends nothing, but the sweep goes on.
        s.get<QComboBox>("Combo_Protocol")->setCurrentText("modbus");
        const auto written = s.port().writes.size();
        s.window.onTick();
        QCOMPARE(s.port().writes.size(), written);
        // Addresses 1 and 2 were asked and 3 was passed over in silence, so 4 is next.
        QCOMPARE(s.window.sweep().nextAddress(), quint8(4));
    }

    void timerDrivesTheSweep()
    {
        Search s;
        s.start();
        QVERIFY(s.timer()->isActive());
        // Emits the timer's own signal by name, which checks the connection that other tests
        // bypass by calling onTick() directly, and without waiting out the period.
        QMetaObject::invokeMethod(s.timer(), "timeout");
        QMetaObject::invokeMethod(s.timer(), "timeout");
        QCOMPARE(s.port().writes.size(), 2);
        QCOMPARE(s.port().writes.at(0).bytes, hex("01 03 00 00 00 10 44 06"));
        QCOMPARE(s.port().writes.at(1).bytes, hex("02 03 00 00 00 10 44 35"));
    }

    void startingShowsTheSearch()
    {
        Search s;
        auto *bar = s.get<QProgressBar>("ProgressBar");
        // Put into the opposite state first, so the checks below can pass only if starting the
        // search changes it.
        bar->setEnabled(false);
        bar->hide();
        s.start();
        QVERIFY(bar->isEnabled());
        // The window is not shown here, so isVisible() would be false either way; isHidden() tells
        // whether the bar itself was hidden.
        QVERIFY(!bar->isHidden());
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("停    止"));
        QVERIFY(s.button("Command_Stop")->isEnabled());
        QVERIFY(!s.button("Command_Test")->isEnabled());
        QVERIFY(s.port().portOpen());
    }

    void closingEndsTheSearch()
    {
        Search s;
        s.get<QPushButton>("Command_Open")->click();
        s.start();
        s.window.onTick();
        QCOMPARE(s.button("Command_Open")->text(), QStringLiteral("关    闭"));
        // The button that opened the port also closes it, and closing has to stop the timer too,
        // or ticks would go on against a closed port.
        s.button("Command_Open")->click();
        QVERIFY(!s.timer()->isActive());
        QVERIFY(!s.port().portOpen());
        QCOMPARE(s.button("Command_Open")->text(), QStringLiteral("打    开"));
        QVERIFY(!s.button("Command_Stop")->isEnabled());
        QVERIFY(!s.button("Command_Type")->isEnabled());
    }

    void searchingAgainStartsFromScratch_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("while searching") << false;
        QTest::newRow("while paused") << true;
    }

    void searchingAgainStartsFromScratch()
    {
        QFETCH(bool, paused);
        Search s;
        s.start();
        s.window.onTick();
        s.port().deliver(searchReply(1, "QLIX-2117R", 0x18));
        QTest::qWait(0);
        // With the tick above this makes 257: 254 for the first pass, then addresses 1, 2 and 3 of
        // the second.
        for (int i = 0; i < 254 + 2; ++i) // into the second pass, at 1200
            s.window.onTick();
        QCOMPARE(s.port().settings(), QStringLiteral("1200,n,8,1"));
        if (paused)
            s.button("Command_Stop")->click();

        // The search button starts over in both cases; only Command_Stop continues a paused
        // search.
        s.button("Command_Type")->click();
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("停    止"));
        QVERIFY(s.timer()->isActive());
        // The pass at 1200 ran with a period of 500, so 200 shows that the timer was set back for
        // 9600 as well.
        QCOMPARE(s.timer()->interval(), 200);
        QVERIFY(!s.button("Command_Test")->isEnabled());
        QCOMPARE(s.grid()->text(1, 1), QString());
        QCOMPARE(s.window.sweep().PassIndex(), 0);
        s.window.onTick();
        QCOMPARE(s.port().writes.last().bytes, hex("01 03 00 00 00 10 44 06"));
        QCOMPARE(s.port().writes.last().settings, QStringLiteral("9600,n,8,1"));
    }

    // Walks a whole pass and over its edge, where the last address still needs time to answer
    // before the rate changes.
    void onePassQueriesEveryAddressOnce()
    {
        Search s;
        s.start();
        auto *bar = s.get<QProgressBar>("ProgressBar");
        for (int address = 1; address <= 254; ++address) {
            s.window.onTick();
            QCOMPARE(quint8(s.port().writes.last().bytes.at(0)), quint8(address));
            QCOMPARE(s.get<QLineEdit>("Text_Addr")->text(), QString::number(address));
            // The bar shows the address that comes next, one ahead of the one just asked.
            QCOMPARE(bar->value(), address + 1);
        }
        QCOMPARE(bar->value(), 255); // on the tick that queried 254
        QCOMPARE(s.port().writes.size(), 254);
        // 254's reply arrives before the pass ends and is listed.
        QCOMPARE(s.port().settings(), QStringLiteral("9600,n,8,1"));
        // Has to arrive before the next tick, because that tick moves the port to 1200.
        s.port().deliver(searchReply(254, "QLIX-2246R", 0x18));
        QTest::qWait(0);
        QCOMPARE(s.grid()->text(1, 2), QStringLiteral("254"));
        s.window.onTick(); // the next pass starts at 1 again, at the next rate
        QCOMPARE(quint8(s.port().writes.last().bytes.at(0)), quint8(1));
        QCOMPARE(s.port().writes.last().settings, QStringLiteral("1200,n,8,1"));
    }

    void rateOrder_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("passes");
        QTest::addColumn<QList<int>>("periods");
        // The chosen rate goes first and the others follow in rising order without it. The passes
        // at 1200 and 2400 use a period of 500, the faster ones 200.
        QTest::newRow("9600") << "9600"
                              << QStringList{"9600", "1200", "2400", "4800", "19200", "38400", "57600", "115200"}
                              << QList<int>{200, 500, 500, 200, 200, 200, 200, 200};
        QTest::newRow("115200") << "115200"
                                << QStringList{"115200", "1200", "2400", "4800", "9600", "19200", "38400", "57600"}
                                << QList<int>{200, 500, 500, 200, 200, 200, 200, 200};
        // The slowest rate chosen: the order is simply rising, and the long period applies from
        // the first pass.
        QTest::newRow("1200") << "1200"
                              << QStringList{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}
                              << QList<int>{500, 500, 200, 200, 200, 200, 200, 200};
        // No rate ever applied: the port's own rate first, nothing skipped, nine passes.
        QTest::newRow("none") << "28800"
                              << QStringList{"9600", "1200", "2400", "4800", "9600", "19200", "38400", "57600",
                                             "115200"}
                              << QList<int>{200, 500, 500, 200, 200, 200, 200, 200, 200};
    }

    void rateOrder()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, passes);
        QFETCH(QList<int>, periods);
        Search s;
        s.start(chosen);
        QList<int> seen;    // the timer's period during each pass
        QStringList shown;  // Text_Baud during each pass
        QString rate;
        int ticks = 0;
        while (s.timer()->isActive()) {
            s.window.onTick();
            ++ticks;
            // Samples once per pass, when the settings change. The timer check leaves out the
            // final tick, which puts the port back to the chosen rate: after 115200 the return to
            // 9600 would otherwise count as a ninth pass.
            if (s.port().settings() != rate && s.timer()->isActive()) {
                rate = s.port().settings();
                seen << s.timer()->interval();
                shown << s.get<QLineEdit>("Text_Baud")->text();
            }
        }
        // Eight passes take 8 * 254 + 1 = 2033 ticks, nine take 2287.
        QCOMPARE(ticks, int(passes.size()) * 254 + 1); // one more tick lets 254's reply in
        QCOMPARE(s.passRates(), passes);
        QCOMPARE(seen, periods);
        QCOMPARE(shown, passes);
        // Ended: the port is open again at the chosen rate.
        QVERIFY(s.port().portOpen());
        QVERIFY(!s.button("Command_Stop")->isEnabled());
        QVERIFY(s.button("Command_Test")->isEnabled());
        QCOMPARE(s.get<QProgressBar>("ProgressBar")->value(), 0);
    }

    void sweepWithoutWindow()
    {
        // Without arguments the sweep covers addresses 1 to 254 and the window's eight rates.
        SearchSweep sweep;
        sweep.start();
        QList<int> addresses;
        while (!sweep.passOver()) {
            addresses << sweep.nextAddress();
            sweep.advance();
        }
        QCOMPARE(addresses.size(), 254);
        QCOMPARE(addresses.first(), 1);
        QCOMPARE(addresses.last(), 254);
        // One past the last address, which still fits in a quint8.
        QCOMPARE(sweep.SweepProgress(), quint8(255));
        QList<int> rates;
        // The index passed in marks the rate already searched first, so it is left out here. An
        // empty optional ends the loop.
        while (const auto rate = sweep.nextPassRate(SearchSweep::rateIndex(115200)))
            rates << *rate;
        QCOMPARE(rates, (QList<int>{1200, 2400, 4800, 9600, 19200, 38400, 57600}));
        // Asking for the next rate also takes the address back to the start of the range.
        QCOMPARE(sweep.nextAddress(), quint8(1));
    }

    // The window's stepping over part of the addresses and rates, as the scanner sweeps.
    void sweepOverARange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("rates");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<QList<int>>("laterPasses");
        // The rates are given out of order and come back rising: 9600 is searched first, then 1200
        // and 115200.
        QTest::newRow("chosen in the middle") << 20 << 22 << QList<int>{9600, 115200, 1200} << 9600
                                              << QList<int>{20, 21, 22} << QList<int>{1200, 115200};
        QTest::newRow("chosen slowest") << 254 << 254 << QList<int>{1200, 4800} << 1200 << QList<int>{254}
                                        << QList<int>{4800};
        // With a single rate there is no later pass, so the first request for one must come back
        // empty.
        QTest::newRow("one rate") << 1 << 3 << QList<int>{19200} << 19200 << QList<int>{1, 2, 3} << QList<int>{};
        // 28800, which the window never searches, where the others put it: between 19200
        // and 38400, and skipped later once searched first.
        QTest::newRow("28800 searched first") << 5 << 6 << QList<int>{28800, 2400} << 28800 << QList<int>{5, 6}
                                              << QList<int>{2400};
        QTest::newRow("28800 among the others") << 7 << 7 << QList<int>{9600, 38400, 28800, 1200} << 9600
                                                << QList<int>{7} << QList<int>{1200, 28800, 38400};
    }

    void sweepOverARange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, rates);
        QFETCH(int, chosen);
        QFETCH(QList<int>, addresses);
        QFETCH(QList<int>, laterPasses);
        SearchSweep sweep(quint8(from), quint8(to), rates);
        // Both ends count: 20 to 22 is three addresses.
        QCOMPARE(sweep.addressesPerPass(), int(addresses.size()));
        sweep.start();
        // Runs one round more than there are later passes, so that the end of the rates is checked
        // too.
        for (int pass = 0; pass <= laterPasses.size(); ++pass) {
            QList<int> queried;
            for (; !sweep.passOver(); sweep.advance())
                queried << sweep.nextAddress();
            QCOMPARE(queried, addresses);
            const std::optional<int> next = sweep.nextPassRate(SearchSweep::rateIndex(chosen));
            // value() gives 0 beyond the end of the list, which is turned into the empty optional
            // expected after the last pass.
            QCOMPARE(next, laterPasses.value(pass) ? std::optional<int>(laterPasses.value(pass)) : std::nullopt);
        }
    }

    void pauseAndContinue()
    {
        Search s;
        s.start();
        // Asks addresses 1 to 10, so the first query after continuing has to go to 11.
        for (int i = 0; i < 10; ++i)
            s.window.onTick();
        s.button("Command_Stop")->click();
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("继    续"));
        QVERIFY(!s.timer()->isActive());
        // Pausing gives the port up, and continuing opens it again.
        QVERIFY(!s.port().portOpen());
        QVERIFY(s.button("Command_Test")->isEnabled());

        s.button("Command_Stop")->click();
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("停    止"));
        QVERIFY(s.timer()->isActive());
        QVERIFY(s.port().portOpen());
        QVERIFY(!s.button("Command_Test")->isEnabled());
        s.window.onTick();
        QCOMPARE(quint8(s.port().writes.last().bytes.at(0)), quint8(11));
    }

    void listsReplies()
    {
        Search s;
        s.start();
        s.window.onTick();
        s.port().deliver(searchReply(1, "QLIX-2117R", 0x1B)); // 27 AND 56 = 24: 9600
        QTest::qWait(0);
        s.window.onTick();
        // 36 of the 37 bytes, one short of the length at which the port reports data.
        s.port().deliver(searchReply(2, "QLIX-2412R", 0x38).left(36)); // cut short: not listed
        QTest::qWait(0);
        s.window.onTick();
        QByteArray bad = searchReply(3, "QLIX-2424R", 0x00);
        // Flips one bit in the last CRC byte: the length is right, but the check fails and the
        // reply is not listed.
        bad[36] = char(bad.at(36) ^ 1);
        s.port().deliver(bad);
        QTest::qWait(0);
        s.window.onTick();
        // 248 AND 56 = 56, the code for 115200; the two bits above the mask do not count.
        s.port().deliver(searchReply(4, "QLIX-2974R", 0xF8)); // 115200
        QTest::qWait(0);

        QCOMPARE(s.grid()->text(1, 0), QStringLiteral("1"));
        QCOMPARE(s.grid()->text(1, 1), QStringLiteral("QLIX- 2 1 1 7R"));
        QCOMPARE(s.grid()->text(1, 2), QStringLiteral("1"));
        QCOMPARE(s.grid()->text(1, 3), QStringLiteral("9600"));
        // Address 4 takes row 2: rows fill in the order modules are found, with no gap for the
        // replies rejected from 2 and 3.
        QCOMPARE(s.grid()->text(2, 1), QStringLiteral("QLIX- 2 9 7 4R"));
        QCOMPARE(s.grid()->text(2, 2), QStringLiteral("4"));
        QCOMPARE(s.grid()->text(2, 3), QStringLiteral("115200"));
        QCOMPARE(s.grid()->text(3, 1), QString());
        QCOMPARE(s.grid()->rowCount(), 255 + 2); // one data row appended per module listed

        // Reaching the end must leave the listed modules in place; the "not found" text is only
        // for an empty result.
        s.runToEnd();
        QCOMPARE(s.grid()->text(1, 1), QStringLiteral("QLIX- 2 1 1 7R"));

        // A later search that finds nothing says so, although the earlier one listed modules.
        s.start();
        s.runToEnd();
        QCOMPARE(s.grid()->text(1, 1), QStringLiteral("未搜索到设备！"));
        QCOMPARE(s.grid()->rowCount(), 255);
    }

    // Only an identification reply from the address asked lists a module, once in a search:
    // frames from other addresses or of other kinds list nothing, in the search and in the
    // quick search alike.
    void listsOnlyWhatWasAsked_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("search") << false;
        QTest::newRow("quick search") << true;
    }

    void listsOnlyWhatWasAsked()
    {
        QFETCH(bool, quick);
        Search s;
        // Attached before the port is opened and kept to the end of the test, so it can answer
        // throughout the search.
        const AnsweringPeer line(s.port(), answersNotAsked());
        s.button("Command_Open")->click();
        if (quick)
            s.quickSearch()->trigger();
        else
            s.button("Command_Type")->click();
        QVERIFY(driveSearchToEnd(*s.timer(), [&] { s.window.onTick(); }));
        const QList<QStringList> listed{
            {"1", "QLIX- 2 1 1 7R", "1", "9600"},
            {"2", "QLIX- 2 9 7 4R", "7", "115200"},
        };
        // Row 0 is the header, so listed modules start at row 1.
        for (int row = 1; row <= listed.size(); ++row) {
            for (int column = 0; column < 4; ++column)
                QCOMPARE(s.grid()->text(row, column), listed.at(row - 1).at(column));
        }
        // An empty third row shows that no stray or repeated frame was listed.
        QCOMPARE(s.grid()->text(3, 1), QString());
    }

    void ztorListsNothing()
    {
        Search s;
        s.get<QComboBox>("Combo_Protocol")->setCurrentText("zTOR");
        s.start();
        s.window.onTick();
        // 11 bytes is exactly the threshold for this protocol, so the reply handler does run and
        // the empty grid is its doing.
        s.port().deliver(searchReply(1, "QLIX-2117R", 0x18).left(11));
        QTest::qWait(0);
        QCOMPARE(s.port().inBufferCount(), 0); // read and dropped
        s.runToEnd();
        QCOMPARE(s.grid()->text(1, 1), QStringLiteral("未搜索到设备！"));
        QCOMPARE(s.port().writes.first().bytes.size(), 5);
    }

    void modelTexts_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("shown");
        // A blank goes in front of each of the four characters after the fifth, whatever they are;
        // the last character follows without one.
        QTest::newRow("digits") << QByteArray("QLIX-2117R") << "QLIX- 2 1 1 7R";
        QTest::newRow("letter among digits") << QByteArray("QLIX-2A17R") << "QLIX- 2 A 1 7R";
        // The length is passed because a literal may hold a NUL, and the literal is split so that
        // the 7 is not read as part of the hex escape.
        QTest::newRow("unprintable digits") << QByteArray("QLIX-2\x01\xff" "7R", 10) << "QLIX- 2 \\x01 \\xFF 7R";
        // Wherever it stands: a NUL, DEL or a byte above 0x7E never reaches the grid raw.
        QTest::newRow("unprintable letters") << QByteArray("\0LIX\x7f" "2117\xc8", 10)
                                             << "\\x00LIX\\x7F 2 1 1 7\\xC8";
        // Blank and tilde are the two ends of the printable range and stay as they are. The double
        // blank is the text's own plus the inserted one.
        QTest::newRow("blank and tilde") << QByteArray("QLIX 2117~") << "QLIX  2 1 1 7~";
    }

    void modelTexts()
    {
        QFETCH(QByteArray, id);
        QFETCH(QString, shown);
        // Decodes a built reply directly, with no window or port involved.
        QCOMPARE(Identification::decode(RegisterReply(searchReply(1, id, 0))).shownModel(), shown);
    }

    void portFailureStopsTheSearchOnce()
    {
        Search s;
        s.button("Command_Open")->click();
        s.start();
        s.window.onTick();
        // A failure in mid-search acts like a pause: one message, the timer stopped, and the stop
        // button offering to continue.
        s.port().unplug(QStringLiteral("the adapter was removed"));
        QCOMPARE(s.prompt.errors.size(), 1);
        QVERIFY(!s.timer()->isActive());
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("继    续"));
        QVERIFY(s.button("Command_Stop")->isEnabled());
        QVERIFY(s.button("Command_Test")->isEnabled());

        // Continuing while the port still fails: one more message, and still paused where
        // the sweep stood.
        s.port().refuseOpen = QStringLiteral("no such port");
        s.button("Command_Stop")->click();
        QCOMPARE(s.prompt.errors.size(), 2);
        QVERIFY(!s.timer()->isActive());
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("继    续"));
        QVERIFY(s.button("Command_Stop")->isEnabled());
        QVERIFY(s.button("Command_Test")->isEnabled());
        QVERIFY(s.button("Command_Type")->isEnabled());
        // The port still counts as opened by the user although it failed, so this button goes on
        // offering to close it.
        QCOMPARE(s.button("Command_Open")->text(), QStringLiteral("关    闭"));
        // Address 1 was asked before the failure, and the refused attempt to continue must not use
        // up address 2.
        QCOMPARE(s.window.sweep().nextAddress(), quint8(2));

        // Once the port is back, continuing goes on with the next address.
        s.port().refuseOpen.clear();
        s.button("Command_Stop")->click();
        QVERIFY(s.timer()->isActive());
        QCOMPARE(s.prompt.errors.size(), 2);
        s.window.onTick();
        QCOMPARE(quint8(s.port().writes.last().bytes.at(0)), quint8(2));
    }

    // A stalled line: no query is queued behind one that has not left, and once the stall is
    // reported, continuing asks the address whose query never got out.
    void stalledLineLosesNoAddress()
    {
        Search s;
        s.start();
        s.window.onTick();
        QCoreApplication::processEvents(); // address 1's query left
        s.port().stallWrites = true;
        // The first of these ticks writes the query for address 2, which stays stuck; the other
        // two must write nothing.
        for (int tick = 0; tick < 3; ++tick)
            s.window.onTick();
        QCOMPARE(s.port().writes.size(), 2);
        QCOMPARE(quint8(s.port().writes.last().bytes.at(0)), quint8(2));

        s.port().unplug(QStringLiteral("the adapter stopped sending"));
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("继    续"));
        // The query for 2 was handed to the port but did not leave, so the sweep has to stand at 2
        // and not at 3.
        QCOMPARE(s.window.sweep().nextAddress(), quint8(2));
        s.port().stallWrites = false;
        s.button("Command_Stop")->click();
        s.window.onTick();
        // The third write is address 2 once more, this time on a line that sends.
        QCOMPARE(s.port().writes.size(), 3);
        QCOMPARE(quint8(s.port().writes.last().bytes.at(0)), quint8(2));
    }

    // "快速搜索" in the window's menu: the same sweep at the quick pace, listed in the grid,
    // paused and continued with Command_Stop; "搜    索" is the window's search again.
    void quickSearchFromTheMenu()
    {
        Search s;
        QAction *quick = s.quickSearch();
        QVERIFY(quick);
        QVERIFY(!quick->isEnabled()); // no port open
        s.button("Command_Open")->click();
        QVERIFY(quick->isEnabled());
        quick->trigger();
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("停    止"));
        QVERIFY(!s.button("Command_Test")->isEnabled());
        // Each wait ends when the timer says so; here the test says so.
        const auto endWait = [&] {
            // Stopped first so that the wait cannot also run out by itself. sendPostedEvents()
            // then delivers what the tick queued without letting timers fire, which keeps the
            // steps in the test's hands.
            s.timer()->stop();
            s.window.onTick();
            QCoreApplication::sendPostedEvents();
        };
        endWait();
        QCOMPARE(s.port().writes.last().bytes, hex("01 03 00 00 00 10 44 06"));
        // The quick search sets a new wait for each step, so the timer fires once instead of
        // repeating.
        QVERIFY(s.timer()->isSingleShot());
        // At ten bits a character and 9600 baud, 8 bytes take 8.33 ms and 3.5 characters 3.65 ms;
        // with the 20 ms that is 31.98, rounded up.
        QCOMPARE(s.timer()->interval(), 32); // 8.3 ms query, 3.6 ms silence, 20 ms for a first byte
        s.port().deliver(searchReply(1, "QLIX-2117R", 0x18));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.grid()->text(1, 1), QStringLiteral("QLIX- 2 1 1 7R"));
        QCOMPARE(s.get<QLineEdit>("Text_Addr")->text(), QStringLiteral("1"));

        s.button("Command_Stop")->click();
        QCOMPARE(s.button("Command_Stop")->text(), QStringLiteral("继    续"));
        QVERIFY(!s.port().portOpen());
        QVERIFY(!s.timer()->isActive());
        s.button("Command_Stop")->click();
        endWait();
        // Address 1 had answered before the pause, so continuing goes on with 2.
        QCOMPARE(quint8(s.port().writes.last().bytes.at(0)), quint8(2));

        // Switching to the ordinary search in mid-sweep must bring back the repeating 200 period
        // and clear the quick search's results.
        s.button("Command_Type")->click();
        QVERIFY(!s.timer()->isSingleShot());
        QCOMPARE(s.timer()->interval(), 200);
        QCOMPARE(s.grid()->text(1, 1), QString());
    }

    void rateRefusedAtPassChangeStopsTheSearch()
    {
        Search s;
        s.start();
        // Set once the port is open, so the first pass runs normally and the refusal is met only
        // when the port is reopened at 1200.
        s.port().refuseOpen = QStringLiteral("unsupported rate");
        s.runToEnd();
        QCOMPARE(s.port().writes.size(), 254); // the first pass only
        // One message for the refused rate; the remaining rates are not tried, or there would be
        // more.
        QCOMPARE(s.prompt.errors.size(), 1);
        QVERIFY(!s.timer()->isActive());
    }
};

// Supplies the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(TestSearch)
#include "test_search.moc"
