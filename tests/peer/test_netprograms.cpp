// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's programs on lines behind Ethernet, against real peers on the loopback: the
// scanner through ser2net in RFC 2217 and raw mode in front of the simulator's pty, a panel
// reading and writing through both, the logger while the server is switched off and on,
// and the register console against pymodbus's Modbus TCP server and the simulator's gateway.

#include "console/registerconsole.h"
#include "link/commport.h"
#include "link/networklines.h"
#include "link/serialportfactory.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "search/paneltable.h"
#include "tests/console/consolefixture.h"
#include "tests/support/childprocess.h"
#include "tests/support/fakeprompt.h"
#include "bench/ser2net.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(Ser2net::Mode)

namespace {

constexpr int IoTimeoutMs = 30'000; // a hung peer, not a measure
const QString Python = QStringLiteral("/usr/bin/python3");
// Modules at three rates; the simulator's gateway runs at 9600.
const QStringList Modules{QStringLiteral("2412:6:9600"), QStringLiteral("2418:7:19200"), QStringLiteral("2117:8:38400")};

// The simulator with its pty and its gateway, whose URL it prints after the pty's path.
struct Simulator {
    QProcess process;
    QString pty;
    QString mbtcp;

    bool start()
    {
        QStringList arguments{QStringLiteral("--mbtcp"), QStringLiteral("0")};
        for (const QString &module : Modules)
            arguments << QStringLiteral("-m") << module;
        process.start(QStringLiteral(QLIX_SIM_PATH), arguments);
        if (!process.waitForStarted())
            return false;
        pty = firstLine(process);
        mbtcp = firstLine(process);
        return pty.startsWith(QLatin1String("/dev/")) && mbtcp.startsWith(QLatin1String("mbtcp://"));
    }
};

// "code@address@baud" of each module a JSON scan listed.
QStringList listed(const QByteArray &json)
{
    QStringList modules;
    for (const QJsonValue &value : QJsonDocument::fromJson(json).array()) {
        const QJsonObject module = value.toObject();
        modules << QStringLiteral("%1@%2@%3")
                       .arg(module.value("code").toInt())
                       .arg(module.value("address").toInt())
                       .arg(module.value("baud").toInt());
    }
    return modules;
}

// Reads a program's output line by line as it comes, until a line holds a text.
class LineWatch
{
public:
    LineWatch(QProcess &process, QProcess::ProcessChannel channel)
        : process_(process)
        , channel_(channel)
    {
    }

    // The first line from here on that holds text; empty when the program ends or hangs first.
    QString waitFor(const QString &text)
    {
        process_.setReadChannel(channel_);
        while (true) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                seen_ << line;
                if (line.contains(text))
                    return line;
            }
            if (process_.state() != QProcess::Running || !process_.waitForReadyRead(IoTimeoutMs))
                return {};
        }
    }
    [[nodiscard]] QString seen() const { return seen_.join(u'\n'); }

private:
    QProcess &process_;
    QProcess::ProcessChannel channel_;
    QStringList seen_;
};

} // namespace

class TestNetPrograms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(sim.start(), qPrintable(sim.process.readAllStandardError()));
    }

    void cleanupTestCase() { stopProcess(sim.process); }

    // RFC 2217 sets the server's rate pass by pass: the search over the eight rates finds the
    // modules at their three, at the window's pace and at the quick one.
    void scanOverRfc2217SearchesEveryRate_data()
    {
        QTest::addColumn<QStringList>("pace");
        QTest::newRow("the window's pace") << QStringList{};
        QTest::newRow("quick") << QStringList{"--quick"};
    }

    void scanOverRfc2217SearchesEveryRate()
    {
        QFETCH(QStringList, pace);
        Ser2net server(sim.pty, Ser2net::Mode::Rfc2217);
        QVERIFY2(server.start(), qPrintable(server.error()));
        const ProgramRun run = runToEnd(QStringLiteral(QLIX_SCAN_PATH),
                                        QStringList{"--port", server.url(), "--from", "6", "--to", "8", "--format", "json"} + pace);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(listed(run.out), (QStringList{"2412@6@9600", "2418@7@19200", "2117@8@38400"}));
        QVERIFY2(run.err.contains(QStringLiteral("第 8/8 遍")), qPrintable(run.err));
    }

    // A raw server and a gateway run at their own rate: only the rate given is searched, and
    // that is said.
    void scanOverAFixedRateSearchesTheServersRate_data()
    {
        QTest::addColumn<bool>("gateway");
        QTest::newRow("ser2net raw") << false;
        QTest::newRow("the simulator's gateway") << true;
    }

    void scanOverAFixedRateSearchesTheServersRate()
    {
        QFETCH(bool, gateway);
        Ser2net server(sim.pty, Ser2net::Mode::Raw);
        QVERIFY2(server.start(), qPrintable(server.error()));
        const QString url = gateway ? sim.mbtcp : server.url();
        const ProgramRun run =
            runToEnd(QStringLiteral(QLIX_SCAN_PATH), {"--port", url, "--from", "6", "--to", "8", "--format", "json"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(listed(run.out), QStringList{"2412@6@9600"});
        QVERIFY2(run.err.contains(QStringLiteral("第 1/1 遍")), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("COM1 (%1) 的波特率由服务器设定：搜索只用 9600 波特").arg(url)),
                 qPrintable(run.err));
    }

    // The 2412's panel reads its inputs and writes its configuration, confirmed by the
    // module's echo, through either kind of server.
    void panelReadsAndWrites_data()
    {
        QTest::addColumn<Ser2net::Mode>("mode");
        QTest::addColumn<QString>("rate"); // written with a new address
        QTest::newRow("raw") << Ser2net::Mode::Raw << "9600";
        QTest::newRow("RFC 2217, a new rate too") << Ser2net::Mode::Rfc2217 << "19200";
    }

    void panelReadsAndWrites()
    {
        QFETCH(Ser2net::Mode, mode);
        QFETCH(QString, rate);
        Ser2net server(sim.pty, mode);
        QVERIFY2(server.start(), qPrintable(server.error()));
        SerialPortFactory ports({{1, server.url()}});
        FakePrompt prompt;
        prompt.answer = false; // the re-power notice's Cancel: the panel stays
        ModuleSelection module;
        module.port = 1;
        module.address = 6;
        module.baud = 9600;
        std::unique_ptr<PanelBase> panel(PanelTable::create(2412, PanelContext{module, ports, prompt, nullptr}));
        QVERIFY(panel);
        panel->open();

        panel->findChild<QPushButton *>(QStringLiteral("Command_Get_Data"))->click();
        auto *poll = panel->findChild<QTimer *>(QStringLiteral("Timer"));
        poll->stop();
        auto *firstChannel = panel->findChild<QLineEdit *>(QStringLiteral("Text_Ch0"));
        QMetaObject::invokeMethod(poll, "timeout");
        QTRY_VERIFY_WITH_TIMEOUT(!firstChannel->text().isEmpty(), IoTimeoutMs);
        QVERIFY2(prompt.errors.isEmpty(), qPrintable(prompt.errors.join('\n')));
        panel->findChild<QPushButton *>(QStringLiteral("Command_Get_Data"))->click(); // 停止

        panel->findChild<QComboBox *>(QStringLiteral("Combo_Addr"))->setCurrentText(QStringLiteral("16"));
        panel->findChild<QComboBox *>(QStringLiteral("Combo_Baud"))->setCurrentText(rate);
        panel->findChild<QPushButton *>(QStringLiteral("Command_Config"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(prompt.questions.size(), 1, IoTimeoutMs);
        QCOMPARE(prompt.questions.first(), QStringLiteral("请给设备重新上电使配置有效！"));
        QVERIFY2(prompt.errors.isEmpty(), qPrintable(prompt.errors.join('\n')));
        panel->findChild<QPushButton *>(QStringLiteral("Command_Exit"))->click();
    }

    // The serial server switched off and on while the logger runs: said once, retried, said
    // again when it is back, and the rows go on.
    void loggerReconnectsToTheServer()
    {
        Ser2net server(sim.pty, Ser2net::Mode::Rfc2217);
        QVERIFY2(server.start(), qPrintable(server.error()));
        QProcess logger;
        const auto stop = qScopeGuard([&] { stopProcess(logger); });
        logger.start(QStringLiteral(QLIX_LOG_PATH),
                     {"--port", server.url(), "--model", "2412", "--address", "6", "--rate", "9600", "--period", "200"});
        QVERIFY(logger.waitForStarted());
        LineWatch rows(logger, QProcess::StandardOutput);
        QVERIFY2(!rows.waitFor(QStringLiteral("V")).isEmpty(), qPrintable(rows.seen()));

        server.stop();
        LineWatch notices(logger, QProcess::StandardError);
        const QString lost = notices.waitFor(QStringLiteral("每 3 秒重试打开"));
        QVERIFY2(lost.startsWith(QStringLiteral("COM1 (%1)：").arg(server.url())), qPrintable(notices.seen()));
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY2(!notices.waitFor(QStringLiteral("已重新打开")).isEmpty(), qPrintable(notices.seen()));
        QVERIFY2(!rows.waitFor(QStringLiteral("V")).isEmpty(), qPrintable(rows.seen()));

        logger.terminate();
        QVERIFY(logger.waitForFinished(IoTimeoutMs));
        QCOMPARE(logger.exitCode(), 0);
        LineWatch summary(logger, QProcess::StandardError);
        QVERIFY2(!summary.waitFor(QStringLiteral("端口中断 1 次")).isEmpty(), qPrintable(summary.seen()));
    }

    // The console's port box takes the gateway's URL: each unit id is a module, and a unit
    // nobody answers for is no reply, whether the gateway stays silent or says so.
    void consoleOnAGateway_data()
    {
        QTest::addColumn<bool>("pymodbus");
        QTest::addColumn<QString>("present"); // unit, first register, what it holds
        QTest::addColumn<QString>("absent");
        QTest::newRow("pymodbus, a datastore per unit") << true << "1 0 101" << "3";
        QTest::newRow("pymodbus, the other unit") << true << "2 0 202" << "9";
        QTest::newRow("the simulator's gateway") << false << "6 0 20812" << "20"; // "QL" of the model
    }

    void consoleOnAGateway()
    {
        QFETCH(bool, pymodbus);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        QProcess peer;
        const auto stop = qScopeGuard([&] { stopProcess(peer); });
        QString url = sim.mbtcp;
        if (pymodbus) {
            const quint16 tcpPort = Ser2net::freePort();
            peer.start(Python, {QDir(QStringLiteral(QLIX_PEER_SCRIPTS)).filePath(QStringLiteral("mbtcp_peer.py")),
                                QString::number(tcpPort)});
            QVERIFY2(peer.waitForStarted(), "/usr/bin/python3 with python3-pymodbus is needed");
            QCOMPARE(firstLine(peer), QStringLiteral("ready"));
            url = QStringLiteral("mbtcp://127.0.0.1:%1").arg(tcpPort);
        }
        SerialPortFactory ports;
        NetworkLines lines({}, [&ports](int number, const QString &line) { ports.mapDevice(number, line); });
        FakePrompt prompt;
        RegisterConsole console(ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600"));
        console.offerNetworkLines(lines);
        ConsoleDriver drive{console};
        console.findChild<QComboBox *>(QStringLiteral("Combo_Comm"))->setEditText(url);

        const QStringList unit = present.split(u' ');
        TapRecord tap;
        drive.type(unit.at(0), 3, unit.at(1), QStringLiteral("1"));
        QVERIFY(drive.send(IoTimeoutMs));
        QVERIFY2(prompt.errors.isEmpty(), qPrintable(prompt.errors.join('\n')));
        QCOMPARE(drive.table(), QStringList{unit.at(1) + u'=' + unit.at(2)});
        QCOMPARE(console.line().port().deviceName(), url);
        // The monitor judged the reply by its MBAP header, the request's transaction and unit.
        QCOMPARE(tap.frames.size(), 2);
        QCOMPARE(tap.frames.at(1).verdict, TrafficFrame::Verdict::MbapCorrect);
        QCOMPARE(tap.frames.at(1).header.mid(0, 2), tap.frames.at(0).header.mid(0, 2));

        drive.type(absent, 3, QStringLiteral("0"), QStringLiteral("1"));
        QVERIFY(drive.send(IoTimeoutMs));
        QVERIFY2(drive.outcome().startsWith(QStringLiteral("无应答：")), qPrintable(drive.outcome()));
        QVERIFY2(prompt.errors.isEmpty(), qPrintable(prompt.errors.join('\n')));
    }

private:
    Simulator sim;
};

QTEST_MAIN(TestNetPrograms)
#include "test_netprograms.moc"
