// SPDX-License-Identifier: GPL-3.0-or-later
// The logger over a whole line: each valid reply's channels as rows that say which module
// and what it answered, written cycle by cycle; nothing of a silent module but its count;
// output modules skipped with one note; a cycle that cannot be written ends the logging.

#include "app/log/linelogger.h"
#include "line/linerecorder.h"
#include "tests/line/linebus.h"
#include "tests/log/loggerrun.h"
#include "tests/support/filesizelimit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// time, date and time, module, model, address, rate, channel, shown, number, unit, raw
enum Column { Module = 2, Model, Address, Rate, Channel, Shown, Number, Unit, Raw, Columns };

const QList<LineModule> &modules()
{
    static const QList<LineModule> line{
        {"2412", 6, 9600, 0ms, "进线", {"A相"}, {"0～5V"}},
        {"2238", 2, 9600, 0ms, "风机", {}, {}},
        {"2117", 1, 19200, 0ms, "", {}, {}},
        {"2961", 20, 9600, 0ms, "备用", {}, {}}, // nobody there
    };
    return line;
}

QDateTime now()
{
    return QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600);
}

class LineRun
{
public:
    // kind: what the port stands in for; a network line's server runs at 9600.
    explicit LineRun(LineKind kind = LineKind::Serial)
        : logger(bus.port, modules(), 0ms, recorder, &now)
        , notices(&logger, &LineLogger::notice)
    {
        SimModule &voltage = bus.add(modules().at(0));
        voltage.setInputRegister(0, 13107);
        voltage.setInputRegister(7, 65535);
        bus.add(modules().at(1));
        SimModule &inputs = bus.add(modules().at(2));
        inputs.setDiscreteInput(0, true);
        inputs.setDiscreteInput(1, false);
        QVERIFY(!recorder.startFile(path()));
        bus.port.line = kind;
        bus.port.setUpLine(9600);
        logger.start();
    }

    [[nodiscard]] QString path() const { return dir.filePath(QStringLiteral("line.csv")); }

    QTemporaryDir dir;
    LineBus bus;
    LineRecorder recorder;
    LineLogger logger;
    QSignalSpy notices;
};

} // namespace

class TestLineLogger : public QObject
{
    Q_OBJECT

private slots:
    void rowsSayWhichModuleAndWhatItAnswered()
    {
        LineRun run;
        // Two cycles of eight and sixteen channels.
        QVERIFY(QTest::qWaitFor([&] { return run.recorder.rows() >= 2 * (8 + 16); }, 20000));
        run.logger.stop();
        const QList<QStringList> lines = csvLines(run.path());
        QCOMPARE(lines.first(), LineRecorder::header());
        const QList<QStringList> rows = lines.mid(1);
        QCOMPARE(rows.size() % (8 + 16), 0);
        QHash<QString, int> perModule;
        for (const QStringList &row : rows) {
            QCOMPARE(row.size(), int(Columns));
            perModule[row.at(Address)] += 1;
            if (row.at(Address) == "6") {
                QCOMPARE(row.mid(Module, 4), (QStringList{"进线", "2412", "6", "9600"}));
                if (row.at(Channel) == "A相")
                    QCOMPARE(row.mid(Shown), (QStringList{"01.0000V", "1", "V", "13107"}));
                if (row.at(Channel) == "Ch7")
                    QCOMPARE(row.mid(Shown), (QStringList{"05.0000V", "5", "V", "65535"}));
            } else {
                QCOMPARE(row.mid(Module, 4), (QStringList{"QLIX-2117R，地址 1", "2117", "1", "19200"}));
                if (row.at(Channel) == "DI0")
                    QCOMPARE(row.mid(Shown), (QStringList{"1", "1", "", "1"}));
                if (row.at(Channel) == "DI1")
                    QCOMPARE(row.mid(Shown), (QStringList{"0", "0", "", "0"}));
            }
        }
        QCOMPARE(perModule.keys().size(), 2);
        QCOMPARE(perModule.value("6") / 8, perModule.value("1") / 16);

        QCOMPARE(run.notices.size(), 1);
        QCOMPARE(run.notices.at(0).at(0).toString(), QStringLiteral("跳过输出模块（它们没有可记录的输入）：风机"));
        const QStringList summary = run.logger.summary();
        QCOMPARE(summary.size(), 4);
        QVERIFY2(summary.at(2).startsWith(QStringLiteral("备用：")) && summary.at(2).contains(QStringLiteral("无应答")),
                 qPrintable(summary.at(2)));
        QVERIFY(run.logger.validReplies() >= 4);
    }

    // The cycle's rows are taken back whole, said once, and nothing more is asked.
    // Behind a server that sets the rate, the modules at another rate are noted once and get
    // no rows; the others are logged as ever.
    void modulesAtAnotherRateThanTheServers()
    {
        LineRun run(LineKind::Tcp);
        QVERIFY(QTest::qWaitFor([&] { return run.recorder.rows() >= 3 * 8; }, 20000));
        run.logger.stop();
        QStringList rates;
        for (const QStringList &row : csvLines(run.path()).mid(1))
            rates << row.at(Address);
        rates.removeDuplicates();
        QCOMPARE(rates, QStringList{"6"});
        QCOMPARE(run.notices.size(), 2);
        const QString note = run.notices.at(1).at(0).toString();
        QVERIFY2(note.startsWith(QStringLiteral("无法访问 QLIX-2117R，地址 1（")) && note.contains(QStringLiteral("19200")),
                 qPrintable(note));
    }

    void aLostPortIsOpenedAgain_data()
    {
        QTest::addColumn<LineKind>("kind");
        QTest::newRow("serial") << LineKind::Serial;
        QTest::newRow("serial server") << LineKind::Tcp;
    }

    // A port lost is said once and opened again every 3 s; once open the cycle goes on, and a
    // network line is said to be back once a poll has gone to its server.
    void aLostPortIsOpenedAgain()
    {
        QFETCH(LineKind, kind);
        LineRun run(kind);
        QVERIFY(QTest::qWaitFor([&] { return run.recorder.rows() >= 8; }, 20000));
        const qsizetype said = run.notices.size();
        run.bus.port.refuseOpen = QStringLiteral("gone");
        run.bus.port.unplug(QStringLiteral("gone"));
        QCOMPARE(run.notices.size(), said + 1);
        QVERIFY(run.notices.last().at(0).toString().contains(QStringLiteral("gone；每 3 秒重试打开")));
        // What the port still had to tell of the frames before is told before it opens again.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        auto *retry = run.logger.findChild<QTimer *>(QStringLiteral("ReopenTimer"));
        QMetaObject::invokeMethod(retry, "timeout"); // still refused: nothing said
        const qsizetype written = run.bus.port.writes.size();
        run.bus.port.refuseOpen.clear();
        QMetaObject::invokeMethod(retry, "timeout");
        QTRY_VERIFY(run.bus.port.writes.size() > written);
        QTRY_COMPARE(run.notices.size(), said + 2);
        QVERIFY2(run.notices.last().at(0).toString().endsWith(QStringLiteral("已重新打开")),
                 qPrintable(run.notices.last().at(0).toString()));
        const auto rows = run.recorder.rows();
        QVERIFY(QTest::qWaitFor([&] { return run.recorder.rows() >= rows + 8; }, 20000));
    }

    void aCycleThatCannotBeWrittenEndsIt()
    {
        LineRun run;
        QSignalSpy failed(&run.logger, &LineLogger::recordingFailed);
        QVERIFY(QTest::qWaitFor([&] { return run.recorder.rows() > 0; }, 20000));
        {
            const FileSizeLimit limit;
            QVERIFY(limit.active());
            QVERIFY(failed.wait(20000));
        }
        QCOMPARE(failed.size(), 1);
        QVERIFY(!run.recorder.recording());
        const QList<QStringList> lines = csvLines(run.path());
        QCOMPARE((lines.size() - 1) % (8 + 16), 0);
        const qsizetype writes = run.bus.port.writes.size();
        QTest::qWait(50);
        QCOMPARE(run.bus.port.writes.size(), writes);
    }
};

QTEST_GUILESS_MAIN(TestLineLogger)
#include "test_linelogger.moc"
