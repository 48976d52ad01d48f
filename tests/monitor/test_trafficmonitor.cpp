// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/tabletext.h"
#include "monitor/trafficmodel.h"
#include "monitor/trafficmonitor.h"
#include "tests/monitor/linetraffic.h"
#include "tests/monitor/trafficframes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/screens.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using Direction = TrafficFrame::Direction;
using Verdict = TrafficFrame::Verdict;

namespace {

// Drives the monitor window as a user would and checks its rows, state line, saved file and error
// messages. Frames reach the model in two ways: through a port's output while the window is open,
// or straight through model().add(), which needs neither a port nor a shown window. Either way
// showIncoming() turns them into rows without waiting for the timer. The fake prompt collects
// error messages, so a failed save can be checked without a dialog.
QString stateText(const TrafficMonitor &monitor)
{
    return monitor.findChild<QLabel *>(QStringLiteral("Label_State"))->text();
}

// Finds a button by its object name. The name has to match a button of the window, as the pointer
// found is dereferenced at once.
QPushButton &button(const TrafficMonitor &monitor, const char *name)
{
    return *monitor.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

// The monitor window: it listens while open, pauses, clears and saves what it shows.
class TestTrafficMonitor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so it has run before any window is built.
    void initTestCase() { useToolFont(); }

    // The same frame goes out four times: before opening, while open, after closing and after
    // reopening. Only the second and the fourth may become rows, so the counts 1 and 2 tell which
    // were heard.
    void listensWhileOpen()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        FakeCommPort port;
        port.setPortOpen(true);
        // The output itself must succeed with no monitor open, so that a missing row later means
        // the window was not listening and not that the port failed.
        QVERIFY(port.output(hex("01 02 00 00 00 10 79 C6"))); // before it was opened
        monitor.show();
        QVERIFY(port.output(hex("01 02 00 00 00 10 79 C6")));
        monitor.close();
        QVERIFY(port.output(hex("01 02 00 00 00 10 79 C6")));
        // Nothing called showIncoming() before this check: closing has to turn the waiting frame
        // into a row. The count also proves that the frames before show() and after close() were
        // not taken.
        QCOMPARE(monitor.model().rowCount(), 1); // shown when it closed
        monitor.show();
        QVERIFY(port.output(hex("01 02 00 00 00 10 79 C6")));
        monitor.model().showIncoming();
        // The row from the first opening is still there, so closing and reopening keeps what was
        // shown.
        QCOMPARE(monitor.model().rowCount(), 2);
    }

    void pauseAndClear()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        TrafficModel &model = monitor.model();
        model.add(trafficFrame(Direction::Sent, "01 02 00 00 00 10 79 C6"));
        model.showIncoming();
        // The state line gives the rows held and the bound of the default capacity, 10000.
        QCOMPARE(stateText(monitor), QStringLiteral("共 1 帧（保留最近 10000 帧）"));

        button(monitor, "Command_Pause").click();
        QCOMPARE(button(monitor, "Command_Pause").text(), QStringLiteral("继续"));
        // The button changes the state line by itself, before another frame arrives.
        QCOMPARE(stateText(monitor), QStringLiteral("已暂停，未显示 0 帧"));
        model.add(trafficFrame(Direction::Sent, "01 02 00 00 00 10 79 C6"));
        model.add(trafficFrame(Direction::Received, "01 02 02 05 80 BB 48", Verdict::CrcCorrect));
        model.showIncoming();
        // One sent and one received frame came during the pause, and both directions count as
        // missed.
        QCOMPARE(stateText(monitor), QStringLiteral("已暂停，未显示 2 帧"));
        QCOMPARE(model.rowCount(), 1);

        button(monitor, "Command_Pause").click();
        QCOMPARE(button(monitor, "Command_Pause").text(), QStringLiteral("暂停"));
        // Still one frame after resuming: the two missed ones are not added later. The state line
        // returns to its usual form.
        QCOMPARE(stateText(monitor), QStringLiteral("共 1 帧（保留最近 10000 帧）"));
        button(monitor, "Command_Clear").click();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(stateText(monitor), QStringLiteral("共 0 帧（保留最近 10000 帧）"));
    }

    void savesWhatItShows()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        monitor.model().add(trafficFrame(Direction::Sent, "01 02 00 00 00 10 79 C6"));
        monitor.model().add(trafficFrame(Direction::Received, "01 02 02 05 80 BB 48", Verdict::CrcCorrect));
        monitor.model().showIncoming();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("通讯.txt"));
        QVERIFY(monitor.saveTo(path));
        QFile saved(path);
        // Text mode turns the line ends of the platform into "\n" on reading, so the comparison
        // does not depend on how the file stores them.
        QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
        QBuffer expected;
        QVERIFY(expected.open(QIODevice::WriteOnly));
        // The expected text comes from the same writer, run into memory. This test is about
        // saveTo() putting that text into the file; the table's format is not spelled out here.
        QVERIFY(writeTableText(expected, monitor.model()));
        QCOMPARE(saved.readAll(), expected.data());
        QVERIFY(prompt.errors.isEmpty());
    }

    void aFailedSaveIsReported()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        QTemporaryDir folder;
        // The folder "missing" is never created, so the file cannot be opened for writing.
        const QString path = folder.filePath(QStringLiteral("missing/通讯.txt"));
        QVERIFY(!monitor.saveTo(path));
        QCOMPARE(prompt.errors.size(), 1);
        // Only the start of the message is compared, because the reason after the colon comes from
        // the system. The path is expected with native separators.
        QVERIFY2(prompt.errors.first().startsWith(QStringLiteral("无法保存到 %1：").arg(QDir::toNativeSeparators(path))),
                 qPrintable(prompt.errors.first()));
        QVERIFY(!QFile::exists(path));
    }

    // The disk refuses the bytes only when the buffer is flushed: the earlier file is kept.
    void aSaveOntoAFullDiskKeepsTheEarlierFile()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        monitor.model().add(trafficFrame(Direction::Sent, "01 02 00 00 00 10 79 C6"));
        monitor.model().showIncoming();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("通讯.txt"));
        const QByteArray earlier("an earlier save\n");
        {
            // The block closes the file, so the earlier bytes are on disk before the limit
            // applies.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        }
        // Declared outside the block so it can be checked after the limit is gone. It starts as
        // true, so the check below passes only if saveTo() returned false.
        bool saved = true;
        {
            // The limit lasts as long as this object. The checks and reads after the block run
            // without it.
            const FileSizeLimit full;
            QVERIFY(full.active());
            saved = monitor.saveTo(path);
        }
        QVERIFY(!saved);
        QCOMPARE(prompt.errors.size(), 1);
        // Here the whole message is compared, since the cause is known: a write past a file size
        // limit fails with EFBIG.
        QCOMPARE(prompt.errors.first(),
                 QStringLiteral("无法保存到 %1：%2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(EFBIG))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
        // The earlier file must be the only one in the folder, so a failed save may not leave a
        // temporary file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("通讯.txt")});
    }

    void screen()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        // The window has to be open before the traffic starts, as it hears ports only while open.
        monitor.show();
        UsbPort port;
        lineTraffic(port);
        monitor.model().showIncoming();
        QCOMPARE(monitor.model().rowCount(), 16);
        QVERIFY(saveScreen(monitor, QStringLiteral("traffic_monitor")));
    }

    // A gateway's line: RTU frames under its URL, each with the MBAP header that framed it.
    void gatewayScreen()
    {
        FakePrompt prompt;
        TrafficMonitor monitor(prompt);
        monitor.show();
        // Transaction 7 to unit 6. The header's length 6 covers the frame without its CRC: 8 - 2.
        monitor.model().add(gatewayFrame(Direction::Sent, "06 03 00 00 00 10 44 71", "00 07 00 00 00 06 06"));
        // The byte count 20 hex is 32, for the 16 registers asked. With unit, function and count
        // that makes 35, the header's length 00 23.
        monitor.model().add(gatewayFrame(Direction::Received,
                                         "06 03 20 51 4C 49 58 2D 32 34 31 32 52 00 00 00 00 00 00 00 00 00 00 00 "
                                         "00 00 00 00 00 00 00 00 00 00 00 00 00 6B 48",
                                         "00 07 00 00 00 23 06", Verdict::MbapCorrect));
        monitor.model().add(gatewayFrame(Direction::Sent, "14 03 00 00 00 10 46 C3", "00 08 00 00 00 06 14"));
        // 83 is function 03 with the high bit set, which marks an exception answer. The verdict is
        // given here and not worked out, so the screen also shows a Foreign row.
        monitor.model().add(gatewayFrame(Direction::Received, "14 83 0B 31 F5", "00 08 00 00 00 03 14", Verdict::Foreign));
        monitor.model().showIncoming();
        QCOMPARE(monitor.model().rowCount(), 4);
        QVERIFY(saveScreen(monitor, QStringLiteral("traffic_monitor_gateway")));
    }
};

QTEST_MAIN(TestTrafficMonitor)
#include "test_trafficmonitor.moc"
