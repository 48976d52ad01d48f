// SPDX-License-Identifier: GPL-3.0-or-later
// The built qlix-2800r-log: rows from the virtual bus in real time, its counts at the end,
// its exit status for readings, none, a bad argument and rows it cannot write, and a clean
// end on SIGTERM.

#include "facts/modulefacts.h"
#include "tests/support/childprocess.h"
#include "tests/support/chinesetext.h"
#include "tests/support/rawtext.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace {

// Starts the built program as a child process and judges it by its exit code, its two output
// streams and the files it writes. runLog does this for runs that end by themselves; the SIGTERM
// test drives a QProcess directly, because it has to act while the program runs. rowsOf cuts CSV
// text into rows and counted reads the totals from standard error, so that the two can be checked
// against each other. Exit codes are 0 for success, 1 for no readings, 2 for a refusal and 3 for a
// file that cannot be written.
constexpr int HangGuardMs = int(std::chrono::milliseconds(HangGuard).count());
constexpr int TimeColumns = 3;
// A row of the single-module CSV has 3 + 4 × channels cells: 35 for a module with 8 channels, 39
// for the 2424 with 9.
constexpr int ColumnsPerChannel = 4;

ProgramRun runLog(const QStringList &arguments)
{
    return runToEnd(QStringLiteral(QLIX_LOG_PATH), arguments);
}

// The count after a label in the end's lines ("应答 12").
int counted(const QString &err, const QString &label)
{
    // The label must stand at the start, after a line break or after "· ", so that 应答 is not found
    // inside 无应答. The first match counts, and -1 for a missing label cannot be mistaken for a
    // count of 0.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(?:^|· |\\n)%1 (\\d+)").arg(QRegularExpression::escape(label))).match(err);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList rowsOf(const QByteArray &out)
{
    // Splitting at CRLF leaves an empty piece after the last row, which is dropped. The header
    // stays as the first row, so the readings number one less than the size.
    return QString::fromUtf8(out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The help without the lines of --lang, which every program shares and describes, and
// without the names of the 2412's ranges, which are the module facts' own.
QString ownHelp(const QByteArray &out)
{
    QStringList kept;
    bool inLang = false;
    // A line starting with two spaces and a dash opens an option and sets the flag if that option
    // is --lang. One indented by three spaces or more continues the option and leaves the flag
    // alone, and another line clears it. So the wrapped lines of the --lang description are
    // dropped with it.
    for (const QString &line : QString::fromUtf8(out).split(u'\n')) {
        if (line.startsWith(QStringLiteral("  -")))
            inLang = line.startsWith(QStringLiteral("  --lang"));
        else if (!line.startsWith(QStringLiteral("   ")))
            inLang = false;
        if (!inLang)
            kept << line;
    }
    QString help = kept.join(u'\n');
    for (const QString &range : ModuleFacts::ranges2412())
        help.remove(range);
    return help;
}

void writeFile(const QString &path, const QByteArray &contents)
{
    // The file is closed when it goes out of scope, so the contents are written out before the
    // caller starts the program.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

} // namespace

class TestLogRun : public QObject
{
    Q_OBJECT

private slots:
    void rowsFromTheVirtualBus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("said"); // on standard error
        QTest::addColumn<QString>("unit"); // of the first channel
        QTest::newRow("2412") << QStringList{"--model", "2412", "--address", "6", "--rate", "9600", "--for", "2s"} << 8
                              << "QLIX-2412R，地址 6，9600 波特，每 100 ms 轮询一次，写到 标准输出" << "V";
        // No range is given here: the module's own are read and reported on standard error. The 4
        // without a letter means seconds.
        QTest::newRow("2418 reads its ranges first")
            << QStringList{"--model", "2418", "--address", "7", "--rate", "1200", "--for", "4"} << 8 << "量程：通道0 "
            << "V";
        // A script keeps its range whatever language it asks for.
        QTest::newRow("2412 in English, the range in Chinese")
            << QStringList{"--lang", "en", "--model", "2412", "--address", "6", "--rate", "9600", "--range", "4～20mA",
                           "--for", "2s"}
            << 8 << "every 100 ms" << "mA";
        QTest::newRow("2412 in Chinese, the range in English")
            << QStringList{"--model", "2412", "--address", "6", "--rate", "9600", "--range", "4-20 mA", "--for", "2s"}
            << 8 << "每 100 ms 轮询一次" << "mA";
        QTest::newRow("2424 reports its types")
            << QStringList{"--model", "2424", "--address", "8", "--rate", "9600", "--for", "3s"} << 9 << "热偶类型：通道0 "
            << "℃";
    }

    void rowsFromTheVirtualBus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, channels);
        QFETCH(QString, said);
        QFETCH(QString, unit);
        const ProgramRun run = runLog(QStringList{"--port", "virtual"} + arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        const QStringList rows = rowsOf(run.out);
        // The header and at least one reading; rows.at(1) below depends on it.
        QVERIFY2(rows.size() >= 2, qPrintable(run.out));
        QVERIFY(!run.out.startsWith("\xEF\xBB\xBF")); // for a pipe: no byte-order mark
        for (const QString &row : rows)
            QCOMPARE(row.count(QLatin1Char(',')) + 1, TimeColumns + ColumnsPerChannel * channels);
        // The unit is the third of a channel's four cells, so for the first channel it is cell 3 +
        // 2 = 5.
        QCOMPARE(rows.at(1).split(QLatin1Char(',')).at(TimeColumns + 2), unit);
        if (arguments.contains(QStringLiteral("en")))
            return; // the counts below are labelled in Chinese
        // Every valid reply is a row, and the end says so.
        QCOMPARE(counted(run.err, QStringLiteral("应答")), rows.size() - 1);
        QCOMPARE(counted(run.err, QStringLiteral("已记录")), rows.size() - 1);
        // At least as many polls as replies, not equally many: a poll may still be unanswered when
        // the time is up.
        QVERIFY(counted(run.err, QStringLiteral("轮询")) >= rows.size() - 1);
    }

    void exitStatus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // on standard error
        // Leaves out the model and the address for the rows to add. Rows that try another --port
        // or --for write the whole list instead, because an option given twice is refused.
        const QStringList line{"--port", "virtual", "--rate", "9600", "--for", "1s"};
        QTest::newRow("no module at the address") << line + QStringList{"--model", "2412", "--address", "20"} << 1
                                                  << "无应答 ";
        QTest::newRow("a model without inputs") << line + QStringList{"--model", "2533", "--address", "10"} << 2
                                                << "qlix-2800r-log: --model 2533：QLIX-2533R 没有可记录的输入";
        QTest::newRow("bad duration") << QStringList{"--port", "virtual", "--model", "2412", "--address", "6", "--rate",
                                                     "9600", "--for", "1w"}
                                      << 2 << "qlix-2800r-log: --for 1w";
        // The arguments themselves are good and the fault shows when the file is to be made, hence
        // 3 and not 2.
        QTest::newRow("file that cannot be made")
            << line + QStringList{"--model", "2412", "--address", "6", "--out", "/nonexistent/folder/log.csv"} << 3
            << "qlix-2800r-log: 记录已停止：无法写入 /nonexistent/folder/log.csv：没有那个文件或目录\n";
        // The system's reason in the language asked for, not Qt's English.
        QTest::newRow("a full disk")
            << line + QStringList{"--model", "2412", "--address", "6", "--out", "/dev/full"} << 3
            << "qlix-2800r-log: 记录已停止：无法写入 /dev/full：设备上没有空间\n";
        // On Linux /dev/full can be opened, but every write to it fails for lack of space, so the
        // failure comes at writing and not at opening.
        QTest::newRow("a full disk, in English")
            << line + QStringList{"--lang", "en", "--model", "2412", "--address", "6", "--out", "/dev/full"} << 3
            << "qlix-2800r-log: Recording stopped: cannot write to /dev/full: no space left on the device\n";
        // Said once, however often it is tried again.
        QTest::newRow("a port that is not there")
            << QStringList{"--port", "/nonexistent/tty", "--model", "2412", "--address", "6", "--rate", "9600", "--for",
                           "4s"}
            << 1 << "COM1 (/nonexistent/tty)：没有这个端口；每 3 秒重试打开\n";
        QTest::newRow("a language it does not speak")
            << line + QStringList{"--model", "2412", "--address", "6", "--lang", "fr"} << 2
            << "qlix-2800r-log: --lang fr：只能是 zh 或 en";
        QTest::newRow("bad duration, in English")
            << QStringList{"--lang", "en", "--port", "virtual", "--model", "2412", "--address", "6", "--rate", "9600",
                           "--for", "1w"}
            << 2 << "qlix-2800r-log: --for 1w: 1 second … 3650 days, as seconds or 90s, 10m, 2h, 1d\n";
        QTest::newRow("a port number beyond COM9, in English")
            << QStringList{"--lang", "en", "--port", "12", "--model", "2412", "--address", "6", "--rate", "9600"} << 2
            << "qlix-2800r-log: --port 12: the port number is 1 … 9\n";
        // The language is also taken in the form --lang=en, and it must be known before the
        // missing option is reported for the message to be in English.
        QTest::newRow("a missing option, in English") << QStringList{"--lang=en", "--port", "virtual"} << 2
                                                      << "qlix-2800r-log: Missing --model\n";
        // The required options are missing too, but the unknown one is what gets reported;
        // exitStatus allows a single line for a refusal.
        QTest::newRow("an unknown option, in English") << QStringList{"--lang", "en", "--colour"} << 2
                                                       << "qlix-2800r-log: Unknown option 'colour'.\n";
        // Four seconds are longer than the three between two attempts, so the port is tried again
        // during the run, and exitStatus can check that the message is not repeated.
        QTest::newRow("a port that is not there, in English")
            << QStringList{"--lang", "en", "--port", "/nonexistent/tty", "--model", "2412", "--address", "6", "--rate",
                           "9600", "--for", "4s"}
            << 1 << "COM1 (/nonexistent/tty): no such port; opening it again every 3 s\n";
    }

    void exitStatus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        const ProgramRun run = runLog(arguments);
        QCOMPARE(run.exitCode, status);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QCOMPARE(run.err.count(said), 1);
        QVERIFY2(!holdsRawControls(run.err), qPrintable(run.err));
        // With status 2 no logging has begun: standard output is empty, and standard error holds
        // the one line of refusal with no start line before it.
        if (status == 2) {
            QVERIFY(run.out.isEmpty());
            QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        }
    }

    // An existing file is never emptied unasked: a file of the same header gets the new rows
    // at its end, without a second byte-order mark or header; one of another header is left
    // whole and refused; --overwrite replaces it.
    void outFileIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        const QStringList line{"--port", "virtual", "--model", "2412", "--address", "6", "--rate", "9600", "--for", "1s",
                               "--out", path};
        // Opens the file anew at each call, so it sees what the last run left; a file that cannot
        // be opened reads as empty.
        const auto contents = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QCOMPARE(runLog(line).exitCode, 0);
        const QByteArray first = contents();
        // A file gets the byte-order mark that output to a pipe must not have.
        QCOMPARE(first.count("\xEF\xBB\xBF"), 1);

        QCOMPARE(runLog(line).exitCode, 0);
        const QByteArray both = contents();
        QVERIFY(both.startsWith(first));
        QCOMPARE(both.count("\xEF\xBB\xBF"), 1);
        QCOMPARE(both.count(first.left(first.indexOf('\n') + 1)), 1); // one header
        QVERIFY(rowsOf(both).size() > rowsOf(first).size());

        // Another model's header: refused, the file as it was.
        QStringList other = line;
        other.replace(other.indexOf("2412"), "2117");
        // indexOf compares whole entries, so "6" finds the address and not the 9600.
        other.replace(other.indexOf("6"), "1"); // the demo bus's 2117
        const ProgramRun refused = runLog(other);
        // This is 2 and not 3: a file with another header is refused like a bad argument, and the
        // comparison below shows that it was not touched first.
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("--overwrite"), qPrintable(refused.err));
        QCOMPARE(contents(), both);

        const ProgramRun replaced = runLog(other + QStringList{"--overwrite"});
        QCOMPARE(replaced.exitCode, 0);
        // The 2412's header line is gone, so --overwrite replaced the contents and did not append
        // to them.
        QVERIFY(!contents().contains(first.left(first.indexOf('\n'))));
        QCOMPARE(contents().count("\xEF\xBB\xBF"), 1);
    }

    // Stopped as a service is stopped: every row taken is written whole, and counted.
    void endsCleanlyOnSigterm()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        QProcess log;
        log.start(QStringLiteral(QLIX_LOG_PATH),
                  {"--port", "virtual", "--model", "2412", "--address", "6", "--rate", "9600", "--out", path});
        QVERIFY(log.waitForStarted());
        // The start line, then wait for rows in the file.
        QTRY_VERIFY_WITH_TIMEOUT(rowsOf([&] {
                                     QFile file(path);
                                     return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                                 }()).size() >= 3,
                                 HangGuardMs);
        log.terminate();
        QVERIFY(log.waitForFinished(HangGuardMs));
        // A process killed by the signal would report CrashExit; NormalExit means that it handled
        // the signal and left by itself.
        QCOMPARE(log.exitStatus(), QProcess::NormalExit);
        QCOMPARE(log.exitCode(), 0);
        const QString err = QString::fromUtf8(log.readAllStandardError());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // A row cut off by the signal would leave the file without its closing CRLF.
        QVERIFY(bytes.endsWith("\r\n"));
        const QStringList rows = rowsOf(bytes);
        // Both totals must equal the rows in the file, so no reply may be lost between being
        // counted and being written.
        QCOMPARE(counted(err, QStringLiteral("已记录")), rows.size() - 1);
        QCOMPARE(counted(err, QStringLiteral("应答")), rows.size() - 1);
        for (const QString &row : rows)
            QCOMPARE(row.count(QLatin1Char(',')) + 1, TimeColumns + ColumnsPerChannel * 8);
        stopProcess(log);
    }

    // One language a run: the description and every option's in Chinese, or with --lang en
    // in English, and the start line in the same language.
    void speaksOneLanguage()
    {
        const ProgramRun chinese = runLog({"--help"});
        QCOMPARE(chinese.exitCode, 0);
        QVERIFY2(chinese.out.startsWith("用法："), chinese.out.constData());
        QVERIFY(chinese.out.contains("不开窗口，长时间记录一个 QLIX 模块的读数"));
        QVERIFY(chinese.out.contains("模块地址，1 … 254。必须给出。"));
        QVERIFY2(!chinese.out.contains("Required"), chinese.out.constData());

        const ProgramRun english = runLog({"--lang", "en", "--help"});
        QCOMPARE(english.exitCode, 0);
        QVERIFY2(english.out.startsWith("Usage: "), english.out.constData());
        QVERIFY(english.out.contains("Logs the readings of one QLIX module for a long time without a window"));
        QVERIFY(english.out.contains("The module's address, 1 … 254. Required."));
        QVERIFY2(!hasChinese(ownHelp(english.out)), qPrintable(ownHelp(english.out)));

        const ProgramRun run = runLog(
            {"--lang", "en", "--port", "virtual", "--model", "2412", "--address", "6", "--rate", "9600", "--for", "1s"});
        QCOMPARE(run.exitCode, 0);
        // The start line must be the first thing on standard error. It also names the 100 ms that
        // apply when no --period is given.
        QVERIFY2(run.err.startsWith(QStringLiteral("QLIX-2412R, address 6, 9600 baud, a poll every 100 ms, to standard "
                                                   "output\n")),
                 qPrintable(run.err));
    }

    void helpAndVersion()
    {
        const ProgramRun version = runLog({"--version"});
        QCOMPARE(version.exitCode, 0);
        // Compared whole, so nothing else may be printed. QLIX_VERSION has to be a string literal
        // for the pieces to join.
        QCOMPARE(version.out, QByteArray("qlix-2800r-log " QLIX_VERSION "\n"));
        const ProgramRun help = runLog({"--help"});
        QCOMPARE(help.exitCode, 0);
        for (const char *option : {"--port", "--model", "--address", "--rate", "--latency", "--period", "--for", "--out",
                                   "--overwrite", "--range", "--version"})
            QVERIFY2(help.out.contains(option), option);
    }

    // --line: every module of the file, one after another, in the long CSV; the output
    // module skipped with one note, the silent one counted.
    void wholeLineFromTheVirtualBus()
    {
        QTemporaryDir dir;
        const QString line = dir.filePath(QStringLiteral("cabinet.qlixline"));
        // Each module stands for a case: a 2412 with a name and a range, an output module, a 2961
        // with another rate and a named channel, and a 2427 at an address that does not answer.
        writeFile(line, R"({"format": "qlixline", "version": 1, "port": "virtual", "modules": [
            {"model": "2412", "address": 6, "baud": 9600, "name": "进线", "settings": ["4～20mA"]},
            {"model": "2238", "address": 2, "baud": 9600},
            {"model": "2961", "address": 11, "baud": 38400, "channels": ["转速"]},
            {"model": "2427", "address": 30, "baud": 9600, "name": "备用"}]})");
        const QString out = dir.filePath(QStringLiteral("line.csv"));
        const ProgramRun run = runLog({"--line", line, "--for", "3s", "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.err.count(QStringLiteral("跳过输出模块")), 1);
        QVERIFY2(run.err.contains(QStringLiteral("4 个模块，尽快轮询，写到 ")), qPrintable(run.err));
        // The silent module still has its polls counted under its name, though it adds no row.
        QVERIFY2(run.err.contains(QStringLiteral("备用：轮询 ")), qPrintable(run.err));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Skips the three bytes of the byte-order mark, or the first row would not equal the
        // header.
        const QStringList rows = rowsOf(file.readAll().mid(3));
        QCOMPARE(rows.first(), QStringLiteral("时间,日期时间,模块,型号,地址,波特率,通道,显示,数值,单位,原始值"));
        QSet<QString> modules;
        for (const QString &row : rows.mid(1)) {
            const QStringList cells = row.split(QLatin1Char(','));
            // A row here holds one channel, so the width is 11 whatever the model.
            QCOMPARE(cells.size(), 11);
            // Cells 2 to 5 are name, model, address and rate. A module without a name gets one
            // made of model and address, and its comma is the full-width one, so splitting at the
            // ASCII comma leaves it whole.
            modules << cells.mid(2, 4).join(QLatin1Char(' '));
            if (cells.at(4) == QStringLiteral("6"))
                QCOMPARE(cells.at(9), QStringLiteral("mA"));
        }
        // A set, because the number of rows varies with timing and what counts is which modules
        // appear. The 2238 and the silent 2427 must be absent.
        QCOMPARE(modules, (QSet<QString>{"进线 2412 6 9600", "QLIX-2961R，地址 11 2961 11 38400"}));
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const QString &row) { return row.contains(",转速,"); }));
    }

    void lineRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        const QByteArray good = R"({"format": "qlixline", "version": 1, "port": "virtual", "modules": [
            {"model": "2412", "address": 6, "baud": 9600}, {"model": "2424", "address": 8, "baud": 9600}]})";
        QTest::newRow("not a line file") << QByteArray("1,2,3") << QStringList{} << "：不是线路文件\n";
        QTest::newRow("a module named beside it") << good << QStringList{"--model", "2412"}
                                                  << "--line 的文件已给出各模块，不能再用 --model\n";
        // A cycle has to fit both modules of the file. A poll of the 2412 at 9600 baud already
        // takes 78 ms, so 20 is too short.
        QTest::newRow("a period shorter than the line")
            << good << QStringList{"--period", "20"} << "--period 20：这条线路的一个周期在线路上至少要 ";
        // Beside input modules an output module is merely skipped, but with nothing left to log
        // the file is refused.
        QTest::newRow("output modules only")
            << QByteArray(R"({"format": "qlixline", "version": 1, "port": "virtual", "modules": [
                             {"model": "2533", "address": 10, "baud": 9600}]})")
            << QStringList{} << "l.qlixline 中没有可记录的模块\n";
        QTest::newRow("a port the file cannot name")
            << QByteArray(R"({"format": "qlixline", "version": 1, "port": "", "modules": [
                             {"model": "2412", "address": 6, "baud": 9600}]})")
            << QStringList{}
            << "中的串口 “” 无法使用：用 --port 指定\n";
    }

    void lineRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QTemporaryDir dir;
        // The name matters: the row with output modules only expects it in the message.
        const QString line = dir.filePath(QStringLiteral("l.qlixline"));
        writeFile(line, file);
        const ProgramRun run = runLog(QStringList{"--line", line} + arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLogRun)
#include "test_logrun.moc"
