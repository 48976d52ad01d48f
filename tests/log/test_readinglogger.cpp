// SPDX-License-Identifier: GPL-3.0-or-later
// The logger polls one module as its panel does and writes one row per valid reply:
// decoded as the panel decodes, nothing for a poll that got no valid reply (but counted),
// under the settings read at the start, across a port that fails and comes back, and
// ended by a row that cannot be written.

#include "tests/log/loggerrun.h"
#include "tests/support/bytes.h"
#include "tests/support/filesizelimit.h"

#include "readings/pollbook.h"

#include <QTest>
#include <QTimer>

namespace {

// The header's three time columns, then per channel shown, number, unit and raw.
constexpr int TimeColumns = 3;
constexpr int ColumnsPerChannel = 4;

QStringList channelCells(const QStringList &row, int channels)
{
    return row.mid(TimeColumns, channels * ColumnsPerChannel);
}

} // namespace

class TestReadingLogger : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QByteArray>("poll"); // as the panel sends it, before the CRC
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("cells"); // of the first channels
        QTest::newRow("2412 0～5V") << "2412" << QStringList{"0～5V"} << hex("06 04 00 00 00 08")
                                   << hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00")
                                   << QStringList{"00.0000V", "0", "V", "0", "01.0000V", "1", "V", "13107",
                                                  "05.0000V", "5", "V", "65535"};
        // A shown text that starts like a formula stays text to a spreadsheet.
        QTest::newRow("2412 ±10V") << "2412" << QStringList{"±10V"} << hex("06 04 00 00 00 08")
                                  << hex("06 04 10 00 00 FF FF 00 00 00 00 00 00 00 00 00 00 00 00")
                                  << QStringList{"'-10.0000V", "-10", "V", "0", "10.0000V", "10", "V", "65535"};
        QTest::newRow("2412 4～20mA") << "2412" << QStringList{"4～20mA"} << hex("06 04 00 00 00 08")
                                     << hex("06 04 10 FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
                                     << QStringList{"20.0000mA", "20", "mA", "65535", "00.0000mA", "0", "mA", "0"};
        QTest::newRow("2427 above and below zero")
            << "2427" << QStringList{} << hex("06 04 00 00 00 08")
            << hex("06 04 10 00 FA 80 0E 00 00 00 00 00 00 00 00 00 00 00 00")
            << QStringList{"'+025.0 ℃", "25", "℃", "250", "'-002.0 ℃", "-2", "℃", "32782"};
        QTest::newRow("2961 kilohertz") << "2961" << QStringList{} << hex("06 04 00 00 00 07")
                                       << hex("06 04 0E 04 D2 00 00 00 00 00 00 00 00 00 00 00 00")
                                       << QStringList{"1.2340 KHz", "1.234", "kHz", "1234"};
        QTest::newRow("2974 counts") << "2974" << QStringList{} << hex("06 03 00 08 00 09")
                                     << hex("06 03 12 00 07 FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
                                     << QStringList{"00007", "7", "count", "7", "65535", "65535", "count", "65535"};
        QTest::newRow("2117 inputs") << "2117" << QStringList{} << hex("06 02 00 00 00 10") << hex("06 02 02 05 00")
                                     << QStringList{"1", "1", "", "1", "0", "0", "", "0", "1", "1", "", "1"};
    }

    void rows()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, settings);
        QFETCH(QByteArray, poll);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, cells);
        LoggerRun run(model, settings);
        run.start();
        run.tick(withCrc(reply));
        run.tick(withCrc(reply));

        QCOMPARE(run.port.writes.size(), 2);
        for (const FakeCommPort::Write &write : std::as_const(run.port.writes))
            QCOMPARE(write.bytes.toHex(' '), withCrc(poll).toHex(' '));
        const QList<QStringList> lines = run.lines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).size(), TimeColumns + ColumnsPerChannel * run.model.channels.size());
        for (const QStringList &row : lines.mid(1)) {
            QCOMPARE(row.size(), lines.at(0).size());
            QCOMPARE(channelCells(row, int(cells.size() / ColumnsPerChannel)), cells);
        }
        // Each row is the time of its reply, with its offset and as a spreadsheet takes it, and
        // the seconds since the start.
        QCOMPARE(lines.at(1).mid(0, TimeColumns),
                 (QStringList{"2026-03-01T08:00:00.100+08:00", "2026-03-01 08:00:00.100", "0.100"}));
        QCOMPARE(lines.at(2).mid(0, TimeColumns),
                 (QStringList{"2026-03-01T08:00:00.200+08:00", "2026-03-01 08:00:00.200", "0.200"}));
        QCOMPARE(run.logger.counts().polls, 2);
        QCOMPARE(run.logger.counts().valid, 2);
        QVERIFY(run.notices().isEmpty());
    }

    // Whatever came back instead of a valid reply writes nothing and is counted by its kind.
    void pollWithoutValidReplyWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int PollBook::Counts::*>("counted");
        const QByteArray reply = withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00"));
        QByteArray corrupted = reply;
        corrupted[5] = char(corrupted.at(5) ^ 0x01);
        QTest::newRow("silent") << QByteArray() << &PollBook::Counts::noReply;
        QTest::newRow("CRC wrong") << corrupted << &PollBook::Counts::crcWrong;
        QTest::newRow("cut short") << reply.left(12) << &PollBook::Counts::wrongLength;
        QTest::newRow("stray byte") << reply + '\0' << &PollBook::Counts::wrongLength;
        QTest::newRow("another address") << withCrc(hex("07 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00"))
                                         << &PollBook::Counts::foreign;
    }

    void pollWithoutValidReplyWritesNothing()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int PollBook::Counts::*, counted);
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        run.start();
        run.tick(answer);
        QCOMPARE(run.lines().size(), 1); // the header alone
        const PollBook::Counts &counts = run.logger.counts();
        QCOMPARE(counts.polls, 1);
        QCOMPARE(counts.valid, 0);
        QCOMPARE(counts.*counted, 1);
        QCOMPARE(counts.noReply + counts.refused(), 1);
        // The next poll goes out as ever.
        run.tick(withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00")));
        QCOMPARE(run.port.writes.size(), 2);
        QCOMPARE(run.lines().size(), 2);
    }

    void exceptionIsCountedByItsCode()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        run.start();
        run.tick(withCrc(hex("06 84 02")));
        QCOMPARE(run.lines().size(), 1);
        QCOMPARE(run.logger.counts().exceptions.value(0x02), 1);
        QVERIFY2(run.logger.summary().join('\n').contains(QStringLiteral("异常 02 共 1 次")),
                 qPrintable(run.logger.summary().join('\n')));
    }

    // Half-duplex: a tick while the poll's answer can still come sends nothing.
    void oneRequestAtATime()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        run.start();
        run.logger.tick();
        QCoreApplication::sendPostedEvents();
        run.logger.tick();
        run.logger.tick();
        QCOMPARE(run.port.writes.size(), 1);
        QCOMPARE(run.logger.counts().polls, 1);
        run.lineFree();
        run.logger.tick();
        QCOMPARE(run.port.writes.size(), 2);
    }

    // A module found late to start answering is given that much longer for each answer.
    void latencyGrowsTheAnswersTime()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        auto *line = run.logger.findChild<QTimer *>(QStringLiteral("LineTimer"));
        run.start();
        run.logger.tick();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(line->interval(), 74); // 8 + 21 bytes at 9600, 3.5 characters, 40 ms
        run.lineFree();
        run.logger.setLatency(std::chrono::milliseconds(80));
        run.logger.tick();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(line->interval(), 154);
    }

    // Bytes that come while the poll is still in the port (a late answer to something
    // before it) are not its answer: the reply after it has left is.
    void bytesBeforeThePollLeftAreNotItsAnswer()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        run.start();
        run.port.stallWrites = true;
        run.logger.tick();
        run.port.deliver(withCrc(hex("06 04 10 11 11 00 00 00 00 00 00 00 00 00 00 00 00 00 00")));
        QCoreApplication::sendPostedEvents();
        run.port.finishWriting();
        QCoreApplication::sendPostedEvents();
        run.port.deliver(withCrc(hex("06 04 10 22 22 00 00 00 00 00 00 00 00 00 00 00 00 00 00")));
        QCoreApplication::sendPostedEvents();
        run.lineFree();
        const QList<QStringList> lines = run.lines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1).value(TimeColumns + 3), QStringLiteral("8738")); // channel 0 raw: 0x2222
        QCOMPARE(run.logger.counts().valid, 1);
    }

    // The 2418's ranges are the module's: read first, again until they come, and each
    // channel read under its own.
    void rangesReadAtStartDriveTheDecoding()
    {
        LoggerRun run(QStringLiteral("2418"), {}, 7);
        run.start();
        const QByteArray rangesRead = withCrc(hex("07 03 00 10 00 08"));
        run.tick(); // no answer: read again, and no poll meanwhile
        run.tick(withCrc(hex("07 03 10 00 20 00 23 00 30 00 22 00 21 00 20 00 20 00 20")));
        QCOMPARE(run.port.writes.size(), 2);
        QCOMPARE(run.port.writes.at(0).bytes, rangesRead);
        QCOMPARE(run.port.writes.at(1).bytes, rangesRead);
        QCOMPARE(run.lines().size(), 1);
        QCOMPARE(run.logger.counts().polls, 0);
        QCOMPARE(run.notices(), (QStringList{QStringLiteral("尚未读到量程，每个周期重试"),
                                             QStringLiteral("量程：通道0 0～+5V，通道1 ±10V，通道2 （未知代码），通道3 ±5V，"
                                                            "通道4 0～+10V，通道5 0～+5V，通道6 0～+5V，通道7 0～+5V")}));

        run.tick(withCrc(hex("07 04 10 FF FF 00 00 FF FF 80 00 FF FF 00 00 00 00 00 00")));
        QCOMPARE(run.port.writes.at(2).bytes, withCrc(hex("07 04 00 00 00 08")));
        const QList<QStringList> lines = run.lines();
        QCOMPARE(lines.size(), 2);
        // A code without a name gives the raw register only, as the panel leaves its box.
        QCOMPARE(channelCells(lines.at(1), 5),
                 (QStringList{"05.0000V", "5", "V", "65535", "'-10.0000V", "-10", "V", "0", "", "", "", "65535",
                              "00.0000V", "0", "V", "32768", "10.0000V", "10", "V", "65535"}));
    }

    void typesReadAtStartAreReported()
    {
        LoggerRun run(QStringLiteral("2424"), {}, 8);
        run.start();
        run.tick(withCrc(hex("08 03 10 00 31 00 30 00 11 00 31 00 31 00 31 00 31 00 31")));
        QCOMPARE(run.port.writes.at(0).bytes, withCrc(hex("08 03 00 10 00 08")));
        QCOMPARE(run.notices().size(), 1);
        QVERIFY2(run.notices().at(0).startsWith(QStringLiteral("热偶类型：通道0 K")), qPrintable(run.notices().at(0)));
        run.tick(withCrc(hex("08 04 12 FF FF 00 FB 00 00 00 00 00 00 00 00 00 00 00 00 00 FA")));
        QCOMPARE(run.port.writes.at(1).bytes, withCrc(hex("08 04 00 00 00 09")));
        const QList<QStringList> lines = run.lines();
        QCOMPARE(lines.size(), 2);
        // A faulty thermocouple shows its marker and has no number; the cold junction comes last.
        QCOMPARE(channelCells(lines.at(1), 2), (QStringList{"8888.8℃", "", "℃", "65535", "025.1℃", "25.1", "℃", "251"}));
        QCOMPARE(lines.at(1).mid(lines.at(1).size() - 4), (QStringList{"025.0℃", "25", "℃", "250"}));
    }

    // An adapter unplugged: said once, retried quietly, said again when it is back, and
    // reading goes on.
    void portFailureIsReportedOnceAndThePortReopened()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        run.start();
        run.tick(withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00")));
        run.logger.tick();
        run.port.unplug(QStringLiteral("适配器已拔出或停止响应"));
        QCOMPARE(run.notices(), QStringList{QStringLiteral("COM1 (fake1)：适配器已拔出或停止响应；每 3 秒重试打开")});

        run.port.refuseOpen = QStringLiteral("没有这个端口");
        for (int attempt = 0; attempt < 3; ++attempt) {
            run.tick();
            run.retryOpen();
        }
        QCOMPARE(run.notices().size(), 1);
        QVERIFY(!run.port.portOpen());
        QCOMPARE(run.port.writes.size(), 2); // nothing while it was down
        QVERIFY(run.timer().isActive());

        run.port.refuseOpen.clear();
        run.retryOpen();
        QVERIFY(run.port.portOpen());
        QCOMPARE(run.notices().size(), 2);
        QCOMPARE(run.notices().at(1), QStringLiteral("COM1 (fake1)：已重新打开"));
        run.tick(withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00")));
        QCOMPARE(run.port.writes.size(), 3);
        QCOMPARE(run.lines().size(), 3);
        QVERIFY2(run.logger.summary().join('\n').contains(QStringLiteral("端口中断 1 次")),
                 qPrintable(run.logger.summary().join('\n')));
        // The poll that was on the line when the port failed got no reply, and is counted so.
        QCOMPARE(run.logger.counts().polls, 3);
        QCOMPARE(run.logger.counts().valid, 2);
        QCOMPARE(run.logger.counts().noReply, 1);
    }

    // A serial server switched off and on: its connection comes after the opening, so the line
    // is back only once a poll has reached the server, and an attempt under way is not
    // started again on top of itself.
    void networkLineIsBackOnceAFrameReachedIt()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        run.port.line = LineKind::Tcp;
        run.start();
        run.tick(withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00")));
        run.port.unplug(QStringLiteral("服务器关闭了连接"));
        QCOMPARE(run.notices().size(), 1);

        run.retryOpen();
        QVERIFY(run.port.portOpen()); // connecting
        QCOMPARE(run.notices().size(), 1);
        const qsizetype opens = run.port.openCalls.count(true);
        run.retryOpen();
        QCOMPARE(run.port.openCalls.count(true), opens);

        run.tick(withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00")));
        QCOMPARE(run.notices().size(), 2);
        QCOMPARE(run.notices().at(1), QStringLiteral("COM1 (fake1)：已重新打开"));
        QVERIFY(!run.logger.findChild<QTimer *>(QStringLiteral("ReopenTimer"))->isActive());
        QCOMPARE(run.lines().size(), 3);
    }

    // A port that cannot be opened at the start (the adapter not yet plugged in) is waited for.
    void portMissingAtTheStartIsWaitedFor()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        run.port.refuseOpen = QStringLiteral("没有这个端口");
        run.start();
        QCOMPARE(run.notices(), QStringList{QStringLiteral("COM1 (fake1)：没有这个端口；每 3 秒重试打开")});
        run.tick();
        QVERIFY(run.port.writes.isEmpty());
        run.port.refuseOpen.clear();
        run.retryOpen();
        run.tick(withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00")));
        QCOMPARE(run.lines().size(), 2);
        QCOMPARE(run.notices().size(), 2);
    }

    // A full disk ends the logging with the recorder's message; the rows before stay whole.
    void writeFailureEndsTheLogging()
    {
        LoggerRun run(QStringLiteral("2412"), {QStringLiteral("0～5V")});
        QSignalSpy failed(&run.logger, &ReadingLogger::recordingFailed);
        run.start();
        const QByteArray reply = withCrc(hex("06 04 10 00 00 33 33 FF FF 80 00 00 00 00 00 00 00 00 00"));
        run.tick(reply);
        {
            const FileSizeLimit full;
            QVERIFY(full.active());
            run.tick(reply);
        }
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.at(0).at(0).toString().startsWith(QStringLiteral("记录已停止：无法写入 ")),
                 qPrintable(failed.at(0).at(0).toString()));
        QVERIFY(!run.timer().isActive());
        QCOMPARE(run.lines().size(), 2);
        QCOMPARE(run.lines().at(1).size(), run.lines().at(0).size());
    }
};

QTEST_GUILESS_MAIN(TestReadingLogger)
#include "test_readinglogger.moc"
