// SPDX-License-Identifier: GPL-3.0-or-later
// The traffic monitor in English: every text it shows, the frame summaries composed in
// English word order, columns that hold their English texts, and its picture.

#include "kit/windowentries.h"
#include "lang/language.h"
#include "link/framesummary.h"
#include "monitor/tabletext.h"
#include "monitor/trafficmodel.h"
#include "monitor/trafficmonitor.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"
#include "tests/monitor/linetraffic.h"
#include "tests/monitor/trafficframes.h"
#include "tests/support/chinesetext.h"
#include "tests/support/columnsfit.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/screens.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using Direction = TrafficFrame::Direction;
using Verdict = TrafficFrame::Verdict;

// Runs the monitor with the English texts installed and checks wording, window, saved table and
// column widths. The language is set once in initTestCase(), before a test builds a window, and
// stays in force for the whole program. The summary test calls FrameSummary directly with raw
// bytes, while the window tests send traffic through ports into an open monitor and then call
// showIncoming(). Both window tests also press the pause button, because that brings up texts the
// running state doesn't show.
class TestTrafficMonitorEnglish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useToolFont();
        QVERIFY(Language::install(*qApp, Language::Code::English));
    }

    // Each row gives a direction, the frame's bytes and the exact sentence expected. withCrc()
    // appends the checksum where the row doesn't spell it out; the rows without one are too short
    // to be whole frames.
    void summaries_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("summary");
        // The count 0x0010 is 16, so a read that starts at 0 ends at register 15.
        QTest::newRow("read") << Direction::Sent << hex("01 03 00 00 00 10 44 06")
                              << "Address 1, read holding registers 0-15 (16)";
        // Four data bytes make two registers, high byte first: 00 0A is 10 and 01 00 is 256.
        QTest::newRow("registers read") << Direction::Received << withCrc(hex("01 04 04 00 0A 01 00"))
                                        << "Address 1, 2 input registers: 10 256";
        // Bits count from the lowest of the first byte: 05 sets inputs 0 and 2, and 80 sets bit 7
        // of the second byte, which is input 15.
        QTest::newRow("inputs read") << Direction::Received << withCrc(hex("01 02 02 05 80"))
                                     << "Address 1, discrete inputs, 16 bits, 1 at 0, 2, 15";
        QTest::newRow("coils written") << Direction::Sent << withCrc(hex("01 0F 00 00 00 04 01 00"))
                                       << "Address 1, write coils 0-3 (4), all 0";
        // An exception reply sets the top bit of the function code, so 84 stands for function 4.
        QTest::newRow("exception") << Direction::Received << withCrc(hex("01 84 02"))
                                   << "Address 1, exception reply (function 4): 02 illegal data address";
        // The length byte 0x20 announces 32 data bytes; with 3 bytes before them and 2 of CRC that
        // makes 37, of which 4 came.
        QTest::newRow("cut short") << Direction::Received << hex("02 03 20 51")
                                   << "Address 2, holding registers reply incomplete: 37 bytes expected, 4 received";
        // The zero byte is added after the CRC, so the echo itself is complete and one byte is
        // left over.
        QTest::newRow("echo and more") << Direction::Received << withCrc(hex("01 06 00 01 00 2A")) + hex("00")
                                       << "Address 1, echo: write register 1 = 42 (0x002A), 1 bytes extra";
        QTest::newRow("broadcast") << Direction::Sent << withCrc(hex("00 05 00 03 FF 00"))
                                   << "Broadcast, write coil 3 = ON";
        QTest::newRow("too short") << Direction::Received << hex("01 03") << "only 2 bytes, too short to read";
    }

    // Parts come in the order English puts them, none left in Chinese.
    void summaries()
    {
        QFETCH(Direction, direction);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, summary);
        QCOMPARE(FrameSummary::describe(direction, bytes), summary);
    }

    void showsNoChinese()
    {
        FakePrompt prompt;
        QObject entries;
        // Registered before the monitor is built, because the window's first action is expected to
        // show this title and key further down. The callback is empty since the test never
        // triggers it.
        WindowEntries::add(entries, {TrafficMonitor::Title, Qt::Key_F12, [] {}});
        TrafficMonitor monitor(prompt);
        monitor.show();
        UsbPort port;
        lineTraffic(port);
        VirtualBus bus(LineTiming::Instant);
        VirtualBusPort virtualPort(bus);
        virtualPort.setCommPort(2);
        virtualPort.setPortOpen(true);
        // The bus has no module, so nothing answers. This request is the last traffic before the
        // rows are shown, which is why the check below looks at the last row for the virtual port.
        QVERIFY(virtualPort.output(hex("05 03 00 00 00 10 44 4A")));
        monitor.model().showIncoming();
        QCOMPARE(monitor.windowTitle(), QStringLiteral("Traffic monitor"));
        QCOMPARE(monitor.actions().constFirst()->text(), QStringLiteral("Traffic monitor (F12)"));
        QCOMPARE(monitor.model().index(monitor.model().rowCount() - 1, TrafficModel::PortColumn).data().toString(),
                 QStringLiteral("COM2 (virtual bus)"));
        QVERIFY2(chineseTexts(monitor).isEmpty(), qPrintable(chineseTexts(monitor).join(u'\n')));

        monitor.findChild<QPushButton *>(QStringLiteral("Command_Pause"))->click();
        QCOMPARE(monitor.findChild<QLabel *>(QStringLiteral("Label_State"))->text(),
                 QStringLiteral("Paused, 0 frames not shown"));
        // Checked a second time because pausing has changed both the button's caption and the
        // state line.
        QVERIFY2(chineseTexts(monitor).isEmpty(), qPrintable(chineseTexts(monitor).join(u'\n')));

        // The saved text is the table as shown, its header line in English too.
        QBuffer saved;
        QVERIFY(saved.open(QIODevice::WriteOnly));
        QVERIFY(writeTableText(saved, monitor.model()));
        QVERIFY(saved.data().startsWith("Time\tPort\tDir\tBytes\tCheck\tSummary\n"));
        // The buffer holds UTF-8 bytes, which have to be decoded before Chinese characters can be
        // recognised.
        QVERIFY(!hasChinese(QString::fromUtf8(saved.data())));
    }

    // The columns are as wide as for the Chinese texts, and hold the English ones.
    void englishFits()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        monitor.show();
        UsbPort port;
        lineTraffic(port);
        // Puts the wrong-CRC text into the verdict column so that its width is measured too. The
        // verdict is handed in, not computed: these bytes carry a correct CRC.
        monitor.model().add(trafficFrame(Direction::Received, "01 02 02 05 80 BB 48", Verdict::CrcWrong));
        monitor.model().showIncoming();
        // Widths are read only after the window is on screen, when its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        checkColumnsFit(*monitor.findChild<QTableView *>(QStringLiteral("List_Frames")),
                        {TrafficModel::PortColumn, TrafficModel::DirectionColumn, TrafficModel::VerdictColumn});
        // The buttons and the state line fit in the size it opens at.
        monitor.findChild<QPushButton *>(QStringLiteral("Command_Pause"))->click();
        // Measured after the click, so the width includes the paused state line and the changed
        // caption.
        QVERIFY(monitor.minimumSizeHint().width() <= 1040);
        // The picture shows the paused window, as the button is not pressed again.
        QVERIFY(saveScreen(monitor, QStringLiteral("traffic_monitor-en")));
    }
};

QTEST_MAIN(TestTrafficMonitorEnglish)
#include "test_trafficmonitor_en.moc"
