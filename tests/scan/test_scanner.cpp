// SPDX-License-Identifier: GPL-3.0-or-later
// The scanner searches as the window does: the same queries at the same rates in the same
// order, each rate at the window's period (or the wait asked for), every valid reply a
// module found, and a failed port the end of the scan, reported once.

#include "app/scan/scanner.h"
#include "app/scan/scanoptions.h"
#include "search/mainwindow.h"
#include "search/searchrun.h"
#include "tests/support/answeringpeer.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/searchdrive.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(SearchPace)

namespace {

// What a search put on the line: each query with the settings it went out at, and the
// period of the timer that sent it.
struct Sent {
    QByteArray bytes;
    QString settings;
    int period;
    bool operator==(const Sent &) const = default;
};

QList<Sent> runWindow(const QString &rate)
{
    FakePortFactory ports;
    FakePrompt prompt;
    MainWindow window(ports, prompt);
    window.findChild<QComboBox *>(QStringLiteral("Combo_Baud"))->setCurrentText(rate);
    window.findChild<QPushButton *>(QStringLiteral("Command_Open"))->click();
    window.findChild<QPushButton *>(QStringLiteral("Command_Type"))->click();
    auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer"));
    auto &port = *ports.last();
    QList<Sent> sent;
    while (timer->isActive()) {
        window.onTick();
        if (port.writes.size() > sent.size())
            sent << Sent{port.writes.last().bytes, port.writes.last().settings, timer->interval()};
    }
    return sent;
}

struct Scan {
    Scanner scanner;
    FakeCommPort &port;
    QTimer &timer;

    Scan(quint8 from, quint8 to, const QList<int> &rates, SearchPace pace = {})
        : scanner(std::make_unique<FakeCommPort>(), from, to, rates, pace)
        , port(static_cast<FakeCommPort &>(scanner.port()))
        , timer(*scanner.findChild<QTimer *>(QStringLiteral("Timer")))
    {
        // The line's time stands still: every answer is in at once, no later than the search allows.
        scanner.findChild<SearchRun *>()->setClock([] { return 0us; });
    }

    QList<Sent> run()
    {
        scanner.start();
        QList<Sent> sent;
        while (timer.isActive()) {
            scanner.tick();
            if (port.writes.size() > sent.size())
                sent << Sent{port.writes.last().bytes, port.writes.last().settings, timer.interval()};
        }
        return sent;
    }
};

} // namespace

class TestScanner : public QObject
{
    Q_OBJECT

private slots:
    // Query for query, the window's search with a rate chosen and the scanner with that
    // rate first.
    void searchesAsTheWindow_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::newRow("9600") << 9600;
        QTest::newRow("1200") << 1200;
        QTest::newRow("115200") << 115200;
    }

    void searchesAsTheWindow()
    {
        QFETCH(int, chosen);
        QList<int> rates = ScanOptions::allRates();
        rates.move(rates.indexOf(chosen), 0);
        Scan scan(1, 254, rates);
        const QList<Sent> window = runWindow(QString::number(chosen));
        QCOMPARE(window.size(), 8 * 254);
        QCOMPARE(scan.scanner.queries(), 8 * 254);
        QVERIFY(scan.run() == window);
        QVERIFY(!scan.port.portOpen());
    }

    void passesOfPartOfTheLine_data()
    {
        QTest::addColumn<QList<int>>("rates");
        QTest::addColumn<SearchPace>("pace");
        QTest::addColumn<QStringList>("passes");
        QTest::addColumn<QList<int>>("periods");
        QTest::newRow("window's periods") << QList<int>{19200, 115200, 1200} << SearchPace{}
                                          << QStringList{"19200", "1200", "115200"} << QList<int>{200, 500, 200};
        QTest::newRow("fixed") << QList<int>{4800, 1200} << SearchPace::fixed(700ms) << QStringList{"4800", "1200"}
                               << QList<int>{700, 700};
        // Named, 28800 is searched where the ascending order puts it.
        QTest::newRow("28800 among them") << QList<int>{9600, 38400, 28800, 1200} << SearchPace{}
                                          << QStringList{"9600", "1200", "28800", "38400"} << QList<int>{200, 500, 200, 200};
        QTest::newRow("28800 first, fixed") << QList<int>{28800, 19200} << SearchPace::fixed(90ms)
                                            << QStringList{"28800", "19200"} << QList<int>{90, 90};
    }

    void passesOfPartOfTheLine()
    {
        QFETCH(QList<int>, rates);
        QFETCH(SearchPace, pace);
        QFETCH(QStringList, passes);
        QFETCH(QList<int>, periods);
        Scan scan(20, 22, rates, pace);
        QSignalSpy started(&scan.scanner, &Scanner::passStarted);
        QSignalSpy finished(&scan.scanner, &Scanner::finished);
        const QList<Sent> sent = scan.run();
        QCOMPARE(scan.scanner.passes(), int(passes.size()));
        QCOMPARE(sent.size(), passes.size() * 3);
        for (qsizetype i = 0; i < sent.size(); ++i) {
            QCOMPARE(quint8(sent.at(i).bytes.at(0)), quint8(20 + i % 3));
            QCOMPARE(sent.at(i).settings, passes.at(i / 3) + ",n,8,1");
            QCOMPARE(sent.at(i).period, periods.at(i / 3));
        }
        QCOMPARE(sent.first().bytes, hex("14 03 00 00 00 10 46 C3"));
        QCOMPARE(started.size(), passes.size());
        QCOMPARE(started.last().at(0).toInt(), int(passes.size()));
        QCOMPARE(finished.size(), 1);
    }

    void listsEveryValidReply()
    {
        Scan scan(1, 3, {9600});
        QSignalSpy found(&scan.scanner, &Scanner::moduleFound);
        scan.scanner.start();
        scan.scanner.tick();
        scan.port.deliver(searchReply(1, "QLIX-2117R", 0x1B));
        QTest::qWait(0);
        scan.scanner.tick();
        QByteArray bad = searchReply(2, "QLIX-2412R", 0x18);
        bad[36] = char(bad.at(36) ^ 1);
        scan.port.deliver(bad);
        QTest::qWait(0);
        scan.scanner.tick();
        // The last address's reply is in before the pass ends.
        scan.port.deliver(searchReply(3, "QLIX-2974R", 0xF8));
        QTest::qWait(0);
        scan.scanner.tick();
        QVERIFY(!scan.timer.isActive());
        QCOMPARE(scan.scanner.found(),
                 (QList<FoundModule>{{2117, "QLIX- 2 1 1 7R", 1, 9600}, {2974, "QLIX- 2 9 7 4R", 3, 115200}}));
        QCOMPARE(found.size(), 2);
    }

    // Only an identification reply from the address asked is a module found, once: frames
    // from other addresses or of other kinds are none, at the window's pace and the quick one.
    void listsOnlyWhatWasAsked_data()
    {
        QTest::addColumn<SearchPace>("pace");
        QTest::newRow("window's pace") << SearchPace{};
        QTest::newRow("quick") << SearchPace::quick();
    }

    void listsOnlyWhatWasAsked()
    {
        QFETCH(SearchPace, pace);
        Scan scan(1, 8, {9600, 19200}, pace);
        const AnsweringPeer line(scan.port, answersNotAsked());
        scan.scanner.start();
        QVERIFY(driveSearchToEnd(scan.timer, [&] { scan.scanner.tick(); }));
        QCOMPARE(scan.scanner.found(),
                 (QList<FoundModule>{{2117, "QLIX- 2 1 1 7R", 1, 9600}, {2974, "QLIX- 2 9 7 4R", 7, 115200}}));
    }

    // A stalled line: no query is queued behind one that has not left.
    void stalledLineQueuesNoSecondQuery()
    {
        Scan scan(1, 254, {9600});
        scan.scanner.start();
        scan.port.stallWrites = true;
        for (int tick = 0; tick < 3; ++tick)
            scan.scanner.tick();
        QCOMPARE(scan.port.writes.size(), 1);
        scan.port.finishWriting();
        scan.scanner.tick();
        QCOMPARE(scan.port.writes.size(), 2);
        QCOMPARE(quint8(scan.port.writes.last().bytes.at(0)), quint8(2));
    }

    // A module a panel moved to 28800 keeps a register 12 that names no rate of its own
    // (the code table has none for 28800): it is listed at the rate it answered at.
    void listsAModuleAt28800AtTheRateSearched()
    {
        Scan scan(6, 7, {9600, 28800});
        scan.scanner.start();
        scan.scanner.tick();
        scan.port.deliver(searchReply(6, "QLIX-2117R", 0x18));
        QTest::qWait(0);
        scan.scanner.tick();
        scan.scanner.tick(); // the 9600 pass ends
        scan.port.deliver(searchReply(6, "QLIX-2412R", 0x00));
        QTest::qWait(0);
        QCOMPARE(scan.port.settings(), QStringLiteral("28800,n,8,1"));
        scan.scanner.tick();
        scan.scanner.tick();
        QVERIFY(!scan.timer.isActive());
        QCOMPARE(scan.scanner.found(), (QList<FoundModule>{{2117, "QLIX- 2 1 1 7R", 6, 9600}, {2412, "QLIX- 2 4 1 2R", 6, 28800}}));
    }

    void portFailureEndsTheScanOnce_data()
    {
        QTest::addColumn<bool>("atOpen");
        QTest::newRow("cannot open") << true;
        QTest::newRow("adapter unplugged") << false;
    }

    void portFailureEndsTheScanOnce()
    {
        QFETCH(bool, atOpen);
        Scan scan(1, 254, {9600, 1200});
        QSignalSpy failed(&scan.scanner, &Scanner::failed);
        QSignalSpy finished(&scan.scanner, &Scanner::finished);
        if (atOpen)
            scan.port.refuseOpen = QStringLiteral("没有这个端口");
        scan.scanner.start();
        if (!atOpen) {
            scan.scanner.tick();
            scan.port.unplug(QStringLiteral("适配器已拔出或停止响应"));
        }
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().at(0).toString().contains(atOpen ? "没有这个端口" : "适配器已拔出"));
        QVERIFY(!scan.timer.isActive());
        QVERIFY(finished.isEmpty());
    }
};

QTEST_MAIN(TestScanner)
#include "test_scanner.moc"
