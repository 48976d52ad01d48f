// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/childprocess.h"
#include "tests/support/devicenode.h"
#include "tests/support/ptyend.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

using namespace std::chrono_literals;

// qlix-2800r-sim against a Modbus master nobody here wrote: pymodbus reads a thermocouple
// module at 9600 and a frequency module at 28800 (a speed with no termios constant) over the
// pseudo-terminal the server makes, also when the server is held up for seconds as on a
// loaded machine; and the server's refusals of what it cannot serve.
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
        QTest::addColumn<int>("heldUpMs");
        QTest::newRow("instant") << QStringList{} << 0;
        QTest::newRow("real time") << QStringList{QStringLiteral("--real-time")} << 0;
        // Stopped while the master sends its first request, and longer than a master that
        // gives an answer a second would wait.
        QTest::newRow("server held up") << QStringList{} << int(std::chrono::milliseconds(3s).count());
    }

    void pymodbusReadsTheModules()
    {
        QFETCH(QStringList, pacing);
        QFETCH(int, heldUpMs);
        startServer(QStringList{"--module", "2424:17:9600", "--module", "2961:5:28800"} + pacing);
        const QString path = firstLine(*server);
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));
        const auto serverPid = pid_t(server->processId());
        if (heldUpMs > 0) {
            QCOMPARE(::kill(serverPid, SIGSTOP), 0);
            QTimer::singleShot(heldUpMs, server.get(), [serverPid] { ::kill(serverPid, SIGCONT); });
        }

        peer = std::make_unique<QProcess>();
        peer->setProcessChannelMode(QProcess::MergedChannels);
        QSignalSpy finished(peer.get(), &QProcess::finished);
        peer->start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QLIX_PEER_SCRIPT), path, "17", "9600", "5", "28800"});
        QVERIFY(finished.wait(int(std::chrono::milliseconds(2min).count()))); // a hung peer, not a measure
        ::kill(serverPid, SIGCONT); // should the peer have ended first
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
        QTest::newRow("settings the modules do not talk") << QStringList{"--rate", "9600,e,7,2"};
        QTest::newRow("settings with a blank") << QStringList{"--rate", "9600, n,8,1"};
        QTest::newRow("signed address") << QStringList{"--module", "2117:+1:9600"};
        QTest::newRow("blank in a module") << QStringList{"--module", "2117: 1:9600"};
        QTest::newRow("two modules at one address and rate")
            << QStringList{"--module", "2117:1:9600", "--module", "2412:1:9600"};
        QTest::newRow("no such device") << QStringList{"/nonexistent/line"};
        // Without --real-time every reply comes at once: a latency would be ignored.
        QTest::newRow("latency without real time") << QStringList{"--latency", "20"};
        QTest::newRow("a module's latency without real time") << QStringList{"--module", "2117:1:9600:20"};
        QTest::newRow("latency over a second") << QStringList{"--real-time", "--latency", "1001"};
        QTest::newRow("latency not a number") << QStringList{"--real-time", "--latency", "2e1"};
    }

    void refusesWhatItCannotServe()
    {
        QFETCH(QStringList, arguments);
        startServer(arguments);
        QVERIFY(server->waitForFinished());
        QCOMPARE(server->exitCode(), 2);
        QVERIFY(server->readAllStandardError().startsWith("qlix-2800r-sim: "));
    }

    void neverServesTheSystemConsole_data()
    {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<bool>("node");
        QTest::addColumn<QString>("said");
        QTest::newRow("Chinese") << QStringList() << false << QStringLiteral("%1：系统控制台，从不作为线路提供");
        QTest::newRow("English") << QStringList{"--lang", "en"} << false
                                 << QStringLiteral("%1: the system console, never served as a line");
        QTest::newRow("a node of its numbers") << QStringList() << true
                                               << QStringLiteral("%1：系统控制台，从不作为线路提供");
    }

    // Refused before it is opened, also by root, who could open it: set raw, it would no
    // longer show the system's messages. A node made with its numbers is the console too.
    void neverServesTheSystemConsole()
    {
        QFETCH(QStringList, language);
        QFETCH(bool, node);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString device = node ? dir.filePath(QStringLiteral("line")) : QStringLiteral("/dev/console");
        if (const QString refused = node ? makeCharacterDevice(device, 5, 1) : QString(); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        startServer(language + QStringList{device});
        QVERIFY(server->waitForFinished());
        QCOMPARE(server->exitCode(), 2);
        QCOMPARE(QString::fromUtf8(server->readAllStandardError()),
                 QStringLiteral("qlix-2800r-sim: %1\n").arg(said.arg(device)));
    }

    // A line that another program holds, by a link or its own path, is not served beside it.
    void neverServesALineHeldByAnother()
    {
        const PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));
        const int held = ::open(QFile::encodeName(pty.path()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(held >= 0);
        const auto release = qScopeGuard([held] { ::close(held); });
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        startServer({pty.link()});
        QVERIFY(server->waitForFinished());
        QCOMPARE(server->exitCode(), 2);
        QCOMPARE(QString::fromUtf8(server->readAllStandardError()),
                 QStringLiteral("qlix-2800r-sim: %1：端口被其他程序占用\n").arg(pty.link()));
    }

    // Until a master sets a speed of its own, the pseudo-terminal runs at --rate, 28800 too.
    void ptyStartsAtTheRateGiven_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("identify");
        QTest::newRow("28800") << QStringList{"--rate", "28800", "--module", "2961:5:28800"}
                               << QByteArray::fromHex("05 03 00 00 00 10 45 82");
        QTest::newRow("a settings text") << QStringList{"--rate", "19200,n,8,1", "--module", "2424:17:19200"}
                                         << QByteArray::fromHex("11 03 00 00 00 10 46 96");
    }

    void ptyStartsAtTheRateGiven()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, identify);
        startServer(arguments);
        const QString path = firstLine(*server);
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));
        // Opened as is: no speed set on this side.
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, identify.constData(), size_t(identify.size())), ssize_t(identify.size()));
        QByteArray reply;
        const QDeadlineTimer deadline(30s);
        pollfd wait{fd, POLLIN, 0};
        while (reply.size() < 37 && ::poll(&wait, 1, int(deadline.remainingTime())) > 0) {
            char chunk[64];
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0)
                break;
            reply.append(chunk, n);
        }
        ::close(fd);
        QCOMPARE(reply.size(), 37);
        QCOMPARE(reply.left(2), identify.left(2));
    }

private:
    void startServer(const QStringList &arguments)
    {
        server = std::make_unique<QProcess>();
        server->start(QStringLiteral(QLIX_SIM_PATH), arguments);
        QVERIFY(server->waitForStarted());
    }

    std::unique_ptr<QProcess> server;
    std::unique_ptr<QProcess> peer;
};

QTEST_GUILESS_MAIN(TestSimServer)
#include "test_simserver.moc"
