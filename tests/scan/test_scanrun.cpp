// SPDX-License-Identifier: GPL-3.0-or-later
// The built qlix-2800r-scan: on the virtual bus in real time, on qlix-2800r-sim through
// a pseudo-terminal, and its exit status for modules found, none found and a failure.

#include "line/linefile.h"
#include "link/portmap.h"
#include "tests/peer/peerline.h"
#include "tests/support/childprocess.h"
#include "tests/support/languagecheck.h"
#include "tests/support/rawtext.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

ProgramRun runScan(const QStringList &arguments)
{
    return runToEnd(QStringLiteral(QLIX_SCAN_PATH), arguments);
}

// The modules of a JSON output without their latency, which a line in real time decides.
// One without a latency in whole ms keeps a note of it, so that it differs from any expected.
QJsonArray withoutLatency(const QByteArray &json, QMap<int, int> *latencies = nullptr)
{
    QJsonArray modules;
    for (const QJsonValue &value : QJsonDocument::fromJson(json).array()) {
        QJsonObject module = value.toObject();
        const QJsonValue latency = module.take(QStringLiteral("latencyMs"));
        if (latency.isDouble() && latency.toDouble() >= 0 && latency.toDouble() == std::trunc(latency.toDouble())) {
            if (latencies)
                latencies->insert(module.value(QStringLiteral("address")).toInt(), latency.toInt());
        } else {
            module.insert(QStringLiteral("latencyMs missing"), latency);
        }
        modules.append(module);
    }
    return modules;
}

} // namespace

class TestScanRun : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (server)
            stopProcess(*server);
        server.reset();
    }

    void findsTheDemoModules()
    {
        const ProgramRun run = runScan({"--port", "virtual", "--rates", "9600", "--from", "1", "--to", "3", "--format", "json"});
        QCOMPARE(run.exitCode, 0);
        const QJsonArray expected{
            QJsonObject{{"model", "QLIX- 2 1 1 7R"}, {"code", 2117}, {"address", 1}, {"baud", 9600}},
            QJsonObject{{"model", "QLIX- 2 2 3 8R"}, {"code", 2238}, {"address", 2}, {"baud", 9600}},
            QJsonObject{{"model", "QLIX- 2 2 3 9R"}, {"code", 2239}, {"address", 3}, {"baud", 9600}},
        };
        QCOMPARE(withoutLatency(run.out), expected);
        // Standard error is no terminal here: plain lines, no bar redrawn in place.
        QVERIFY2(run.err.startsWith(QStringLiteral("第 1/1 遍：9600 波特，地址 1 … 3\n")), qPrintable(run.err));
        QVERIFY(!run.err.contains(QLatin1Char('\r')));
    }

    // What the scan found, kept as a line file the logger and the main window read; a save
    // that cannot be made leaves the old file and ends the scan with status 2.
    void savesWhatItFoundAsALine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("found.qlixline"));
        const QStringList scan{"--port", "virtual", "--rates", "9600,115200", "--from", "5", "--to", "12", "--quick"};
        const ProgramRun run = runScan(scan + QStringList{"--save-line", path});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(QStringLiteral("线路已保存到 %1：5 个模块\n").arg(path)), qPrintable(run.err));
        QString error;
        const std::optional<LineDescription> line = LineFile::read(path, error);
        QVERIFY2(line, qPrintable(error));
        QCOMPARE(line->port, QStringLiteral("virtual"));
        QStringList modules;
        for (const LineModule &module : line->modules)
            modules << QStringLiteral("%1 %2 %3").arg(module.model).arg(module.address).arg(module.baud);
        QCOMPARE(modules,
                 (QStringList{"2371 5 9600", "2412 6 9600", "2424 8 9600", "2533 10 9600", "2974 12 115200"}));

        // A file that cannot be saved ends the scan with status 2, after the modules are printed.
        const QString nowhere = dir.filePath(QStringLiteral("missing/found.qlixline"));
        const ProgramRun failed = runScan(scan + QStringList{"--save-line", nowhere});
        QCOMPARE(failed.exitCode, 2);
        QVERIFY2(failed.err.contains(QStringLiteral("qlix-2800r-scan: 无法保存线路文件 %1：").arg(nowhere)),
                 qPrintable(failed.err));
        QVERIFY(failed.out.contains("QLIX- 2 4 1 2R"));
    }

    void exitStatus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // on standard error
        QTest::newRow("no module in the range") << QStringList{"--port", "virtual", "--rates", "9600", "--from", "20", "--to", "22"}
                                                << 1 << "未搜索到设备！";
        QTest::newRow("no such port") << QStringList{"--port", "9", "--from", "1", "--to", "1"} << 2
                                      << "qlix-2800r-scan: COM9 (没有设备)：没有这个端口";
        QTest::newRow("no such device") << QStringList{"--port", "/nonexistent/tty", "--from", "1", "--to", "1"} << 2
                                        << "/nonexistent/tty)：没有这个端口";
        QTest::newRow("bad option") << QStringList{"--rates", "14400"} << 2 << "qlix-2800r-scan: --rates 14400";
        // A device named on the command line is shown as typed, but nothing in it reaches
        // the terminal to act there, and a pasted page is shown by its start.
        QTest::newRow("device with escape sequences")
            << QStringList{"--port", QString::fromUtf8("/nonexistent/\x1b[31mtty\x07\u202E"), "--from", "1", "--to", "1"} << 2
            << "qlix-2800r-scan: COM1 (/nonexistent/\\x1B[31mtty\\x07\\u202E)：没有这个端口";
        QTest::newRow("long device") << QStringList{"--port", "/" + QString(100'000, u'd'), "--from", "1", "--to", "1"} << 2
                                     << "qlix-2800r-scan: COM1 (/" + QString(127, u'd') + "…)：";
        QTest::newRow("long argument") << QStringList{"--format", QString(100'000, u'f')} << 2
                                       << "qlix-2800r-scan: --format " + QString(24, u'f') + "…：";
    }

    void exitStatus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        if (arguments.contains("9") && !PortMap::deviceFor(9).isEmpty())
            QSKIP("this machine has a ninth serial port");
        const ProgramRun run = runScan(arguments);
        QCOMPARE(run.exitCode, status);
        QVERIFY2(run.err.contains(said), qPrintable(run.err.left(1000)));
        if (status == 2) {
            QCOMPARE(run.err.count(QLatin1String("qlix-2800r-scan: ")), 1);
            QVERIFY(run.out.isEmpty());
            QVERIFY2(run.err.size() < 1000, qPrintable(run.err.left(1000)));
            QVERIFY2(!holdsRawControls(run.err), qPrintable(run.err));
        }
    }

    void helpAndVersion()
    {
        const ProgramRun version = runScan({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("qlix-2800r-scan " QLIX_VERSION "\n"));
        const ProgramRun help = runScan({"--help"});
        QCOMPARE(help.exitCode, 0);
        for (const char *option :
             {"--port", "--rates", "--from", "--to", "--wait", "--quick", "--first-byte", "--format", "--version"})
            QVERIFY2(help.out.contains(option), option);
    }

    void helpInOneLanguage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("described"); // the description's start
        const QString scan = QStringLiteral(QLIX_SCAN_PATH);
        const QString sim = QStringLiteral(QLIX_SIM_PATH);
        QTest::newRow("scan") << scan << false << QStringLiteral("在 RS-485 总线上搜索 QLIX 模块");
        QTest::newRow("scan --lang en") << scan << true << QStringLiteral("Searches the RS-485 line for QLIX modules");
        QTest::newRow("sim") << sim << false << QStringLiteral("在新的伪终端上提供模拟的 QLIX 模块");
        QTest::newRow("sim --lang en") << sim << true << QStringLiteral("Serves simulated QLIX modules");
    }

    // The help of the search's command-line programs: all Chinese, or all English with --lang en.
    void helpInOneLanguage()
    {
        QFETCH(QString, program);
        QFETCH(bool, english);
        QFETCH(QString, described);
        const ProgramRun run = runToEnd(program, english ? QStringList{"--lang", "en", "--help"} : QStringList{"--help"});
        QCOMPARE(run.exitCode, 0);
        const QString help = QString::fromUtf8(run.out);
        QVERIFY2(help.contains(described), qPrintable(help));
        if (english)
            QVERIFY2(!LanguageCheck::hasChinese(help), qPrintable(help));
        else
            QVERIFY2(LanguageCheck::latinPhrases(help).isEmpty(), qPrintable(LanguageCheck::latinPhrases(help).join(" | ")));
    }

    // A whole run in English: its progress, its table and its refusals.
    void speaksEnglishThroughout()
    {
        const ProgramRun run = runScan({"--lang", "en", "--port", "virtual", "--rates", "9600", "--from", "1", "--to", "2"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("Pass 1/1: 9600 baud, addresses 1 … 2"), qPrintable(run.err));
        QVERIFY2(run.err.contains("Search over: 2 module(s) found"), qPrintable(run.err));
        QVERIFY2(!LanguageCheck::hasChinese(run.err), qPrintable(run.err));
        const QString table = QString::fromUtf8(run.out);
        QVERIFY2(table.startsWith("No.  Model"), qPrintable(table));
        QVERIFY2(table.section(QLatin1Char('\n'), 0, 0).endsWith("Latency (ms)"), qPrintable(table));
        QVERIFY2(!LanguageCheck::hasChinese(table), qPrintable(table));

        const ProgramRun refused = runScan({"--lang", "en", "--from", "300"});
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(refused.err, QStringLiteral("qlix-2800r-scan: --from 300: addresses are 1 … 254\n"));
    }

    // A real serial port: the simulator's pseudo-terminal, at the rates the scan sets on it.
    void findsTheSimulatedModulesThroughAPty()
    {
        const QString pty = serve({"--module", "2117:1:9600", "--module", "2246:2:19200"});
        QVERIFY2(pty.startsWith(QLatin1String("/dev/")), qPrintable(pty));

        // The server is another process, which a loaded machine may hold up for longer than
        // the window's wait: each address gets a generous one.
        const ProgramRun run = runScan({"--port", pty, "--rates", "19200,9600", "--from", "1", "--to", "2", "--wait", "2000",
                                 "--format", "csv"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The columns the window exports, then each module's latency.
        const QStringList lines = QString::fromUtf8(run.out).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("序号,型号,型号代码,地址,波特率,应答延迟 (ms)"));
        QCOMPARE(lines.at(1).section(QLatin1Char(','), 0, 4), QStringLiteral("1,QLIX- 2 2 4 6R,2246,2,19200"));
        QCOMPARE(lines.at(2).section(QLatin1Char(','), 0, 4), QStringLiteral("2,QLIX- 2 1 1 7R,2117,1,9600"));
        for (const QString &line : lines.mid(1, 2))
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$")).match(line.section(QLatin1Char(','), 5)).hasMatch(),
                     qPrintable(line));
        QCOMPARE(lines.at(3), QString());
    }

    // A module a panel moved to 28800, which no search of the window tries: named, the
    // rate is searched, and the module listed at it, where it is found again.
    void findsAModuleMovedTo28800()
    {
        const QString pty = serve({"-m", "2412:6:28800", "-m", "2117:1:9600"});
        QVERIFY2(pty.startsWith(QLatin1String("/dev/")), qPrintable(pty));

        const ProgramRun run = runScan({"--port", pty, "--rates", "9600,28800", "--from", "1", "--to", "6", "--format", "json"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonArray expected{
            QJsonObject{{"model", "QLIX- 2 1 1 7R"}, {"code", 2117}, {"address", 1}, {"baud", 9600}},
            QJsonObject{{"model", "QLIX- 2 4 1 2R"}, {"code", 2412}, {"address", 6}, {"baud", 28800}},
        };
        QCOMPARE(withoutLatency(run.out), expected);
        QVERIFY2(run.err.contains(QStringLiteral("第 2/2 遍：28800 波特")), qPrintable(run.err));
    }

    // The quick scan on a real-time line: a module that starts answering 15 ms after a
    // request is found within the 20 ms given for a first byte; one that takes 30 ms is found
    // too, once its address has been asked again with the time it took. Each is listed with
    // its latency, which the server's own hearing of the request (3.5 characters) only adds to.
    void quickScanFindsLateModules()
    {
        const QString pty = serve({"--real-time", "-m", "2117:3:9600:15", "-m", "2412:5:19200:30", "-m", "2974:7:19200"});
        QVERIFY2(pty.startsWith(QLatin1String("/dev/")), qPrintable(pty));

        const ProgramRun run = runScan({"--port", pty, "--rates", "9600,19200", "--from", "1", "--to", "8", "--quick",
                                 "--format", "json"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonArray expected{
            QJsonObject{{"model", "QLIX- 2 1 1 7R"}, {"code", 2117}, {"address", 3}, {"baud", 9600}},
            QJsonObject{{"model", "QLIX- 2 4 1 2R"}, {"code", 2412}, {"address", 5}, {"baud", 19200}},
            QJsonObject{{"model", "QLIX- 2 9 7 4R"}, {"code", 2974}, {"address", 7}, {"baud", 19200}},
        };
        QMap<int, int> latencies;
        QCOMPARE(withoutLatency(run.out, &latencies), expected);
        QVERIFY2(latencies.value(3) >= 12, qPrintable(run.out)); // 15 ms - 3.6 ms of silence
        QVERIFY2(latencies.value(5) >= 29, qPrintable(run.out)); // 30 ms - 1.8 ms
        // Garbled by the next query, the late reply may be that of any address asked since
        // what the window's search gives a module (174 ms at 19200): all are asked again.
        QVERIFY2(run.err.contains(QStringLiteral("19200 波特：有模块晚于 20 ms 才开始应答，从地址 1 起重新查询，每个地址至少等待 40 ms")),
                 qPrintable(run.err));
    }

    // The quick scan where a slow module's reply met the next query on the line: both
    // garbled, the module and the prompt one after it are asked again and found.
    void quickScanFindsAModuleWhoseReplyMetTheNextQuery_data()
    {
        QTest::addColumn<int>("latency");
        QTest::newRow("38 ms") << 38;
        QTest::newRow("45 ms") << 45;
        QTest::newRow("60 ms") << 60;
    }

    void quickScanFindsAModuleWhoseReplyMetTheNextQuery()
    {
        QFETCH(int, latency);
        const QString pty = serve({"-m", QStringLiteral("2412:6:9600:%1").arg(latency), "-m", "2424:7:9600", "--real-time"});
        QVERIFY2(pty.startsWith(QLatin1String("/dev/")), qPrintable(pty));
        const ProgramRun run = runScan({"--port", pty, "--rates", "9600", "--from", "5", "--to", "8", "--quick", "--format", "json"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonArray expected{
            QJsonObject{{"model", "QLIX- 2 4 1 2R"}, {"code", 2412}, {"address", 6}, {"baud", 9600}},
            QJsonObject{{"model", "QLIX- 2 4 2 4R"}, {"code", 2424}, {"address", 7}, {"baud", 9600}},
        };
        QMap<int, int> latencies;
        QCOMPARE(withoutLatency(run.out, &latencies), expected);
        QVERIFY2(latencies.value(6) >= latency - 4, qPrintable(run.out));
    }

    // An adapter lost half-way through a scan: the modules found until then are printed as
    // the format asks, then the error, and the exit status is still a failure's.
    void adapterLostMidScanPrintsWhatWasFound()
    {
        PeerLine line;
        QVERIFY2(line.open(), qPrintable(line.error()));
        QCOMPARE(serve({"-m", "2117:1:9600", line.peerDevice()}), line.peerDevice());

        QProcess scan;
        scan.start(QStringLiteral(QLIX_SCAN_PATH), {"--port", line.toolDevice(), "--rates", "9600,19200", "--from", "1",
                                                    "--to", "3", "--wait", "2000", "--format", "json"});
        QVERIFY(scan.waitForStarted());
        scan.setReadChannel(QProcess::StandardError); // the progress, line by line
        QByteArray progress;
        const QDeadlineTimer deadline(HangGuard);
        while (!progress.contains(QStringLiteral("找到 QLIX- 2 1 1 7R").toUtf8()) && scan.state() == QProcess::Running
               && scan.waitForReadyRead(int(deadline.remainingTime())))
            progress += scan.readAllStandardError();
        QVERIFY2(progress.contains(QStringLiteral("找到").toUtf8()), progress.constData());
        line.cut();
        QVERIFY(scan.waitForFinished(int(deadline.remainingTime())));

        const QString errors = QString::fromUtf8(progress + scan.readAllStandardError());
        QVERIFY2(scan.exitCode() == 2, qPrintable(errors));
        const QJsonArray found{QJsonObject{{"model", "QLIX- 2 1 1 7R"}, {"code", 2117}, {"address", 1}, {"baud", 9600}}};
        QCOMPARE(withoutLatency(scan.readAllStandardOutput()), found);
        QVERIFY2(errors.endsWith(QStringLiteral("qlix-2800r-scan: COM1 (%1)：适配器已拔出或停止响应\n").arg(line.toolDevice())),
                 qPrintable(errors));
    }

private:
    // qlix-2800r-sim started with these arguments: the path of its pseudo-terminal.
    QString serve(const QStringList &arguments)
    {
        server = std::make_unique<QProcess>();
        server->start(QStringLiteral(QLIX_SIM_PATH), arguments);
        return server->waitForStarted() ? firstLine(*server) : QString();
    }

    std::unique_ptr<QProcess> server;
};

QTEST_GUILESS_MAIN(TestScanRun)
#include "test_scanrun.moc"
