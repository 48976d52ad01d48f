// The tool's command line: a bad argument is named on standard error and ends the program
// with status 2 before any window opens; --help says how to give a port number a device.

#include <QProcess>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int HangGuardMs = int(std::chrono::milliseconds(1min).count()); // a hung tool, not a measure

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList &arguments)
{
    QProcess tool;
    // Qt ends the program from inside its help and version output, with the application
    // still alive; a sanitizer build would count what the font library holds then as lost.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(QLIX_TOOL_PATH), arguments);
    if (!tool.waitForFinished(HangGuardMs)) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named"); // what the message quotes
        QTest::newRow("port 0") << QStringList{"--device", "0=/dev/ttyUSB0"} << "0=/dev/ttyUSB0";
        QTest::newRow("port 10") << QStringList{"--device", "10=/dev/ttyUSB0"} << "10=/dev/ttyUSB0";
        QTest::newRow("no device") << QStringList{"--device", "3="} << "3=";
        QTest::newRow("port named twice") << QStringList{"--device", "1=/dev/pts/3", "--device", "1=/dev/pts/4"}
                                          << "COM1";
        QTest::newRow("value missing") << QStringList{"--device"} << "--device";
        QTest::newRow("unknown option") << QStringList{"--baud", "9600"} << "baud";
        QTest::newRow("stray argument") << QStringList{"COM1"} << "COM1";
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const Run run = runTool(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QLatin1String("qlix-2800r: ")) && run.err.contains(named), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1String("qlix-2800r: ")), 1);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("said");
        QTest::newRow("--help") << "--help" << "--device <N=DEVICE>";
        QTest::newRow("--help-all") << "--help-all" << "--device <N=DEVICE>";
        QTest::newRow("--version") << "--version" << "qlix-2800r " QLIX_VERSION;
    }

    void helpAndVersion()
    {
        QFETCH(QString, option);
        QFETCH(QString, said);
        const Run run = runTool({option});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(said), qPrintable(run.out));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
