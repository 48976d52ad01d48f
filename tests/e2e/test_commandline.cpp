// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' command lines: a bad argument is named on standard error, short and with
// nothing in it that acts on the terminal, and ends the program with status 2 before any
// window opens or any line is served, with or without a display; --help and
// --version answer in the form the manual pages and packaging scripts expect, the
// windowed programs' also on a terminal without a display.

#include "tests/support/rawtext.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int HangGuardMs = int(std::chrono::milliseconds(1min).count()); // a hung program, not a measure

const QString Tool = QStringLiteral("qlix-2800r");
const QString Demo = QStringLiteral("qlix-2800r-demo");
const QString Sim = QStringLiteral("qlix-2800r-sim");

QString pathOf(const QString &program)
{
    if (program == Demo)
        return QStringLiteral(QLIX_DEMO_PATH);
    if (program == Sim)
        return QStringLiteral(QLIX_SIM_PATH);
    return QStringLiteral(QLIX_TOOL_PATH);
}

// Offscreen: as CTest runs the tests. NoDisplay: a terminal without a display, where the
// windowed programs cannot start their window toolkit.
enum class Session { Offscreen, NoDisplay };

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QString &program, const QStringList &arguments, Session session = Session::Offscreen)
{
    QProcess process;
    // Qt ends the program from inside its help and version output, with the application
    // still alive; a sanitizer build would count what the font library holds then as lost.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    if (session == Session::NoDisplay) {
        for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(variable));
    }
    process.setProcessEnvironment(environment);
    process.start(pathOf(program), arguments);
    if (!process.waitForFinished(HangGuardMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void badArguments_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named"); // what the message quotes
        QTest::newRow("port 0") << Tool << QStringList{"--device", "0=/dev/ttyUSB0"} << "0=/dev/ttyUSB0";
        QTest::newRow("port 10") << Tool << QStringList{"--device", "10=/dev/ttyUSB0"} << "10=/dev/ttyUSB0";
        QTest::newRow("no device") << Tool << QStringList{"--device", "3="} << "3=";
        QTest::newRow("port named twice") << Tool << QStringList{"--device", "1=/dev/pts/3", "--device", "1=/dev/pts/4"}
                                          << "COM1";
        QTest::newRow("value missing") << Tool << QStringList{"--device"} << "--device";
        QTest::newRow("network line without its port") << Tool << QStringList{"--device", "2=rfc2217://cab-7"}
                                                       << "--device 2=rfc2217://cab-7：“rfc2217://cab-7”不是网络端口";
        QTest::newRow("network allowance over a second") << Tool << QStringList{"--network-allowance", "1500"}
                                                         << "--network-allowance 1500：毫秒数为 0 … 1000";
        QTest::newRow("unknown option") << Tool << QStringList{"--baud", "9600"} << "baud";
        QTest::newRow("stray argument") << Tool << QStringList{"COM1"} << "COM1";
        QTest::newRow("demo: unknown option") << Demo << QStringList{"--device", "1=/dev/ttyUSB0"} << "device";
        QTest::newRow("demo: stray argument") << Demo << QStringList{"COM1"} << "COM1";
        QTest::newRow("sim: unknown option") << Sim << QStringList{"--baud", "9600"} << "baud";
        QTest::newRow("sim: value missing") << Sim << QStringList{"--module"} << "--module";
        // What the terminal would act on arrives as escapes, a pasted page by its start.
        const QString page(100'000, u'x');
        const QString start = QString(24, u'x') + QStringLiteral("…");
        QTest::newRow("tool: device with ESC, BEL") << Tool << QStringList{"--device", "\x1b]0;x\x07"}
                                                    << "--device \\x1B]0;x\\x07：";
        QTest::newRow("tool: long device argument") << Tool << QStringList{"--device", page} << "--device " + start + "：";
        QTest::newRow("tool: long option") << Tool << QStringList{"--" + page} << "“" + start + "”";
        QTest::newRow("tool: stray bidi override") << Tool << QStringList{QString::fromUtf8("a\u202Eb\tc")}
                                                   << "多余的参数：a\\u202Eb\\tc";
        QTest::newRow("demo: option with ESC") << Demo << QStringList{"--\x1b[2J"} << "\\x1B[2J";
        QTest::newRow("sim: long module") << Sim << QStringList{"--module", page} << "--module " + start + "：";
        QTest::newRow("sim: rate with ESC") << Sim << QStringList{"--rate", "\x1b[2J"} << "--rate \\x1B[2J：";
        QTest::newRow("sim: long option") << Sim << QStringList{"--" + page} << "“" + start + "”";
        QTest::newRow("sim: device with ESC") << Sim << QStringList{"/nonexistent/\x1b[31m\n"}
                                              << "/nonexistent/\\x1B[31m\\n：";
        QTest::newRow("sim: long device") << Sim << QStringList{"/" + page} << "/" + QString(127, u'x') + "…：";
    }

    // The windowed programs refuse an option nobody knows also where no display can be
    // opened, as over ssh, instead of failing in the window toolkit.
    void badArgumentsWithoutDisplay_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("tool") << Tool << QStringList{"--baud", "9600"} << "baud";
        QTest::newRow("tool, beside a good one") << Tool << QStringList{"--device", "1=/dev/pts/3", "-x"} << "x";
        QTest::newRow("demo") << Demo << QStringList{"--bogus"} << "bogus";
        // Values the tool checks itself, and what Qt's parse refuses beside unknown options.
        QTest::newRow("tool: port 0") << Tool << QStringList{"--device", "0=/dev/null"} << "0=/dev/null";
        QTest::newRow("tool: no '='") << Tool << QStringList{"--device", "1"} << "--device 1";
        QTest::newRow("tool: no device") << Tool << QStringList{"--device", "1="} << "1=";
        QTest::newRow("tool: port named twice") << Tool << QStringList{"--device", "1=/dev/a", "--device", "1=/dev/b"}
                                                << "COM1";
        QTest::newRow("tool: letter for the port") << Tool << QStringList{"--device", "x=/dev/a"} << "x=/dev/a";
        QTest::newRow("tool: value missing") << Tool << QStringList{"--device"} << "--device";
        QTest::newRow("tool: stray argument") << Tool << QStringList{"COM1"} << "COM1";
        QTest::newRow("demo: stray argument") << Demo << QStringList{"COM1"} << "COM1";
    }

    void badArgumentsWithoutDisplay() { badArguments(Session::NoDisplay); }

    // One language a run: Chinese, Qt's own messages included, unless --lang en asks.
    void oneLanguageARun_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // on standard output or error
        for (const QString &program : {Tool, Demo, Sim}) {
            QTest::addRow("%s: Chinese", qPrintable(program)) << program << QStringList{"--bogus"} << 2 << "未知选项“bogus”";
            QTest::addRow("%s: English", qPrintable(program))
                << program << QStringList{"--lang", "en", "--bogus"} << 2 << "Unknown option 'bogus'";
            QTest::addRow("%s: English help", qPrintable(program))
                << program << QStringList{"--lang=en", "--help"} << 0 << "Usage: ";
            QTest::addRow("%s: neither", qPrintable(program)) << program << QStringList{"--lang", "fr"} << 2
                                                              << "--lang fr：只能是 zh 或 en";
        }
    }

    void oneLanguageARun()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        const Run run = runProgram(program, arguments, Session::NoDisplay);
        QCOMPARE(run.exitCode, status);
        QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
    }

    void badArguments() { badArguments(Session::Offscreen); }

private:
    void badArguments(Session session)
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const Run run = runProgram(program, arguments, session);
        QCOMPARE(run.exitCode, 2);
        // One line of its own says it; Qt may add notes of its platform around it.
        const QString prefix = program + QStringLiteral(": ");
        const QStringList said =
            run.err.split(QLatin1Char('\n')).filter(QRegularExpression(u'^' + QRegularExpression::escape(prefix)));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(named), qPrintable(run.err.left(1000)));
        QVERIFY(run.out.isEmpty());
        QVERIFY2(said.first().size() < 200, qPrintable(said.first().left(1000)));
        QVERIFY2(!holdsRawControls(run.err), qPrintable(run.err));
    }

private slots:
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("firstLine"); // a prefix, or the whole line for --version
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<Session>("session");
        const QString tool = QStringLiteral("用法：" QLIX_TOOL_PATH);
        const QString demo = QStringLiteral("用法：" QLIX_DEMO_PATH);
        const QString sim = QStringLiteral("用法：" QLIX_SIM_PATH);
        const QString version = QStringLiteral("%1 " QLIX_VERSION);
        const QStringList standard{"--help", "--help-all", "--version"};
        const QStringList device = standard + QStringList{"--device <N=DEVICE>"};
        const QStringList server = standard + QStringList{"--module <spec>", "--rate <baud>", "--real-time"};
        const QStringList nothing;
        const Session shown = Session::Offscreen;
        const Session none = Session::NoDisplay;
        QTest::newRow("tool --help") << Tool << "--help" << tool << device << shown;
        QTest::newRow("tool --help-all") << Tool << "--help-all" << tool << device << shown;
        QTest::newRow("tool --version") << Tool << "--version" << version.arg(Tool) << nothing << shown;
        QTest::newRow("demo --help") << Demo << "--help" << demo << standard << shown;
        QTest::newRow("demo -h") << Demo << "-h" << demo << standard << shown;
        QTest::newRow("demo --version") << Demo << "--version" << version.arg(Demo) << nothing << shown;
        QTest::newRow("sim --help") << Sim << "--help" << sim << server << shown;
        QTest::newRow("sim --help-all") << Sim << "--help-all" << sim << server << shown;
        QTest::newRow("sim --version") << Sim << "--version" << version.arg(Sim) << nothing << shown;
        // Asked on a terminal without a display, as over ssh.
        QTest::newRow("tool --help, no display") << Tool << "--help" << tool << device << none;
        QTest::newRow("tool --version, no display") << Tool << "--version" << version.arg(Tool) << nothing << none;
        QTest::newRow("demo --help, no display") << Demo << "--help" << demo << standard << none;
        QTest::newRow("demo --version, no display") << Demo << "--version" << version.arg(Demo) << nothing << none;
    }

    void helpAndVersion()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QString, firstLine);
        QFETCH(QStringList, said);
        QFETCH(Session, session);
        const Run run = runProgram(program, {option}, session);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err.right(3000)));
        const QString first = run.out.section(QLatin1Char('\n'), 0, 0);
        if (option == QLatin1String("--version"))
            QCOMPARE(first, firstLine);
        else
            QVERIFY2(first.startsWith(firstLine), qPrintable(first));
        for (const QString &text : said)
            QVERIFY2(run.out.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + run.out));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
