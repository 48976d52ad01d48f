#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// qlix-2800r-sim against a Modbus master nobody here wrote: pymodbus reads a thermocouple
// module at 9600 and a frequency module at 19200 over the pseudo-terminal the server makes.
class TestSimServer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (std::unique_ptr<QProcess> *process : {&peer, &server}) {
            if (*process && (*process)->state() != QProcess::NotRunning) {
                (*process)->kill();
                (*process)->waitForFinished();
            }
            process->reset();
        }
    }

    void pymodbusReadsTheModules_data()
    {
        QTest::addColumn<QStringList>("pacing");
        QTest::newRow("instant") << QStringList{};
        QTest::newRow("real time") << QStringList{QStringLiteral("--real-time")};
    }

    void pymodbusReadsTheModules()
    {
        QFETCH(QStringList, pacing);
        startServer(QStringList{"--module", "2424:17:9600", "--module", "2961:5:19200"} + pacing);
        const QString path = firstLine();
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));

        peer = std::make_unique<QProcess>();
        peer->setProcessChannelMode(QProcess::MergedChannels);
        peer->start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QLIX_PEER_SCRIPT), path, "17", "9600", "5", "19200"});
        QVERIFY(peer->waitForFinished(int(std::chrono::milliseconds(2min).count())));
        const QByteArray said = peer->readAll();
        QVERIFY2(peer->exitStatus() == QProcess::NormalExit && peer->exitCode() == 0, said.constData());

        server->terminate(); // SIGTERM: a clean exit
        QVERIFY(server->waitForFinished());
        QCOMPARE(server->exitStatus(), QProcess::NormalExit);
        QCOMPARE(server->exitCode(), 0);
    }

    void refusesWhatItCannotServe_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown model") << QStringList{"--module", "2999:1:9600"};
        QTest::newRow("rate no module runs at") << QStringList{"--rate", "14400"};
        QTest::newRow("no such device") << QStringList{"/nonexistent/line"};
    }

    void refusesWhatItCannotServe()
    {
        QFETCH(QStringList, arguments);
        startServer(arguments);
        QVERIFY(server->waitForFinished());
        QCOMPARE(server->exitCode(), 2);
        QVERIFY(server->readAllStandardError().startsWith("qlix-2800r-sim: "));
    }

private:
    void startServer(const QStringList &arguments)
    {
        server = std::make_unique<QProcess>();
        server->start(QStringLiteral(QLIX_SIM_PATH), arguments);
        QVERIFY(server->waitForStarted());
    }

    // The path the server prints once its line is ready, waiting for output as it comes.
    QString firstLine()
    {
        const QDeadlineTimer deadline(30s);
        while (!server->canReadLine() && server->state() == QProcess::Running && !deadline.hasExpired())
            server->waitForReadyRead(int(deadline.remainingTime()));
        return QString::fromLocal8Bit(server->readLine()).trimmed();
    }

    std::unique_ptr<QProcess> server;
    std::unique_ptr<QProcess> peer;
};

QTEST_GUILESS_MAIN(TestSimServer)
#include "test_simserver.moc"
