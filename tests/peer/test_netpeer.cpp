// SPDX-License-Identifier: GPL-3.0-or-later
// The network lines against real peers on the loopback: ser2net in front of the simulator's
// pty, raw and as an RFC 2217 server; the simulator's own raw server and Modbus TCP gateway;
// pymodbus's Modbus TCP server with a datastore per unit.

#include "line/pollrun.h"
#include "link/commport.h"
#include "link/frames.h"
#include "link/serialportfactory.h"
#include "link/traffictap.h"
#include "search/identification.h"
#include "tests/support/childprocess.h"
#include "bench/ser2net.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int IoTimeoutMs = 30'000; // a hung peer, not a measure
// Shows up as "COM3" in the port's messages, which the failure tests compare against.
constexpr int PortNumber = 3;
const QString Python = QStringLiteral("/usr/bin/python3");

// Modules at three rates; the simulator's own servers run at 9600.
const QStringList Modules{QStringLiteral("2412:6:9600"), QStringLiteral("2418:7:19200"), QStringLiteral("2117:8:38400")};

// The simulator with its pty, its raw server and its gateway.
struct Simulator {
    QProcess process;
    QString pty;
    QString tcp;
    QString mbtcp;

    // Succeeds only once three lines have come from the simulator, because the fields are filled
    // by position: pty path, raw server, gateway.
    bool start()
    {
        QStringList arguments{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--mbtcp"), QStringLiteral("0")};
        for (const QString &module : Modules)
            arguments << QStringLiteral("-m") << module;
        process.start(QStringLiteral(QLIX_SIM_PATH), arguments);
        if (!process.waitForStarted())
            return false;
        QStringList lines;
        while (lines.size() < 3) {
            // Lines already buffered are looked for first: one read can bring several, and
            // waitForReadyRead() waits for new data only, so it would time out on lines that are
            // already here.
            if (!process.canReadLine() && !process.waitForReadyRead(IoTimeoutMs))
                return false;
            while (process.canReadLine())
                lines << QString::fromLocal8Bit(process.readLine()).trimmed();
        }
        pty = lines.at(0);
        tcp = lines.at(1);
        mbtcp = lines.at(2);
        return true;
    }
};

// The tool's port on url, as every window gets it.
std::unique_ptr<CommPort> portOn(const QString &url, int baud)
{
    std::unique_ptr<CommPort> port = SerialPortFactory({{PortNumber, url}}).create();
    port->setCommPort(PortNumber);
    port->setUpLine(baud);
    return port;
}

// One request over the port's line, as a panel sends it, and the answer it got (or the
// port's failure).
struct Asked {
    // Both members stay empty when the request was not sent or nothing came within IoTimeoutMs, so
    // callers check the one they expect.
    std::optional<PollRun::Answer> answer;
    QStringList failures;
};

// Turns the signals of a PollRun into a plain return value by running the event loop until the
// first answer or failure. OpenFirst::Yes lets the tests hand over a port they have not opened, or
// one that a failure has closed.
Asked ask(CommPort &port, const EightByteRequest &request)
{
    PollRun run(port);
    Asked asked;
    QObject::connect(&run, &PollRun::answered, [&](const PollRun::Answer &answer) { asked.answer = answer; });
    QObject::connect(&run, &PollRun::portFailed, [&](const QString &message) { asked.failures << message; });
    if (run.send(PollRun::Purpose::SettingsRead, request, RtuExchange::OpenFirst::Yes))
        (void)QTest::qWaitFor([&] { return asked.answer || !asked.failures.isEmpty(); }, IoTimeoutMs);
    return asked;
}

// A well-formed reply is not enough: it must also be the identification of the module at this
// address.
bool identifies(CommPort &port, quint8 address)
{
    const Asked asked = ask(port, Identification::query(address));
    return asked.answer && asked.answer->verdict.valid() && Identification::answers(asked.answer->bytes, address);
}

// Frames the traffic monitor would show as foreign.
struct ForeignFrames {
    QList<TrafficFrame> frames;
    QMetaObject::Connection connection;
    ForeignFrames()
    {
        // The lambda holds this and the connection has no context object, so nothing ends it
        // automatically; the destructor must, or the tap would go on calling into a dead object.
        connection = QObject::connect(&TrafficTap::instance(), &TrafficTap::frame, [this](const TrafficFrame &frame) {
            if (frame.verdict == TrafficFrame::Verdict::Foreign)
                frames << frame;
        });
    }
    ~ForeignFrames() { QObject::disconnect(connection); }
};

} // namespace

class TestNetPeer : public QObject
{
    Q_OBJECT

private slots:
    // The simulator comes first, since both ser2net instances are given the path of its pty.
    void initTestCase()
    {
        QVERIFY2(sim.start(), qPrintable(sim.process.readAllStandardError()));
        raw = std::make_unique<Ser2net>(sim.pty, Ser2net::Mode::Raw);
        QVERIFY2(raw->start(), qPrintable(raw->error()));
        rfc2217 = std::make_unique<Ser2net>(sim.pty, Ser2net::Mode::Rfc2217);
        QVERIFY2(rfc2217->start(), qPrintable(rfc2217->error()));
    }

    void cleanupTestCase()
    {
        // The servers go before the simulator, whose pty they are set up on.
        raw.reset();
        rfc2217.reset();
        stopProcess(sim.process);
    }

    // Each address goes with the rate its module was started at: 6 with 9600, 7 with 19200, 8 with
    // 38400. A row mixing them would get no valid reply.
    void exchangesFrames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("address");
        QTest::addColumn<LineKind>("kind");
        // ser2net sets the pty to what RFC 2217 asks; raw, it stays at its configured 9600.
        QTest::newRow("ser2net raw") << QStringLiteral("raw") << 9600 << 6 << LineKind::Tcp;
        QTest::newRow("ser2net RFC 2217 at 9600") << QStringLiteral("rfc2217") << 9600 << 6 << LineKind::Rfc2217;
        QTest::newRow("ser2net RFC 2217 at 19200") << QStringLiteral("rfc2217") << 19200 << 7 << LineKind::Rfc2217;
        QTest::newRow("ser2net RFC 2217 at 38400") << QStringLiteral("rfc2217") << 38400 << 8 << LineKind::Rfc2217;
        QTest::newRow("simulator raw") << QStringLiteral("tcp") << 9600 << 6 << LineKind::Tcp;
        QTest::newRow("simulator gateway") << QStringLiteral("mbtcp") << 9600 << 6 << LineKind::ModbusTcp;
    }

    void exchangesFrames()
    {
        QFETCH(QString, line);
        QFETCH(int, baud);
        QFETCH(int, address);
        QFETCH(LineKind, kind);
        const std::unique_ptr<CommPort> port = portOn(url(line), baud);
        QCOMPARE(port->lineKind(), kind);
        QVERIFY(identifies(*port, quint8(address)));
        // A request with a 0xFF in it and a reply of several frames' worth on the same line.
        const Asked asked = ask(*port, Frames::writeSingleCoil(quint8(address), 0, true));
        // 0xFF is the telnet escape byte, which an RFC 2217 line has to double on the wire; a lost
        // or extra one would spoil the frame and leave no valid reply.
        QVERIFY(asked.failures.isEmpty());
        QVERIFY(asked.answer);
        // A module may refuse the coil. An exception still shows that the request and its reply
        // crossed the line intact, which is all that is tested here.
        QVERIFY(asked.answer->verdict.valid() || asked.answer->verdict.kind == ReplyVerdict::Kind::Exception);
        QVERIFY(port->closeIfOpen());
    }

    // Each module listens at its own rate only, so an identification after a change proves that
    // the server's side of the line moved too, not just the port's own setting.
    void rateChangesReachTheServer()
    {
        const std::unique_ptr<CommPort> port = portOn(rfc2217->url(), 9600);
        QVERIFY(identifies(*port, 6));
        QString refusal;
        QVERIFY(port->changeRate(19200, &refusal));
        QVERIFY(refusal.isEmpty());
        QVERIFY(port->portOpen());
        QVERIFY(identifies(*port, 7));
        QVERIFY(port->changeRate(38400));
        QVERIFY(identifies(*port, 8));
        // The module at 9600 hears nothing it understands at 38400.
        const Asked asked = ask(*port, Identification::query(6));
        // Silence or garbage also comes back as an answer, with a verdict that is not valid; an
        // empty one would mean that the run itself did not finish.
        QVERIFY(asked.answer);
        QVERIFY(!asked.answer->verdict.valid());
    }

    void fixedRateRefusesAChange_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("ser2net raw") << QStringLiteral("raw");
        QTest::newRow("simulator raw") << QStringLiteral("tcp");
        QTest::newRow("simulator gateway") << QStringLiteral("mbtcp");
    }

    void fixedRateRefusesAChange()
    {
        QFETCH(QString, line);
        const std::unique_ptr<CommPort> port = portOn(url(line), 9600);
        QVERIFY(port->rateFixed());
        QVERIFY(identifies(*port, 6));
        // Attached after the line has been proven, so it counts only what the refused change might
        // emit. The refusal is expected in the string, not as a port failure.
        QSignalSpy failed(port.get(), &CommPort::portFailed);
        QString refusal;
        QVERIFY(!port->changeRate(19200, &refusal));
        QVERIFY2(refusal.contains(url(line)) && refusal.contains(QStringLiteral("19200")), qPrintable(refusal));
        QCOMPARE(failed.count(), 0);
        // The line is as it was.
        QVERIFY(port->portOpen());
        QCOMPARE(port->baudRate(), 9600);
        QVERIFY(identifies(*port, 6));
        // Asking for the rate the line already has is no change, so it is accepted even where the
        // rate is fixed.
        QVERIFY(port->changeRate(9600));
    }

    void gatewayAnswersAnAbsentUnitWithNoModule()
    {
        const std::unique_ptr<CommPort> port = portOn(sim.mbtcp, 9600);
        // Listens before the first request goes out, so that neither exception is missed.
        ForeignFrames foreign;
        // Modules at 19200 are not on the gateway's 9600 line; nobody at all is at 20.
        for (const quint8 address : {quint8(7), quint8(20)}) {
            const Asked asked = ask(*port, Identification::query(address));
            QVERIFY(asked.failures.isEmpty());
            QVERIFY(asked.answer);
            QCOMPARE(asked.answer->verdict.kind, ReplyVerdict::Kind::NoReply);
        }
        // The gateway's exception 0x0B reached the monitor, not the windows.
        QTRY_COMPARE_WITH_TIMEOUT(foreign.frames.size(), 2, IoTimeoutMs);
        for (const TrafficFrame &frame : std::as_const(foreign.frames)) {
            QCOMPARE(frame.line, LineKind::ModbusTcp);
            // Byte 0 is the unit. After it come the function with its error bit, 0x03 + 0x80 =
            // 0x83, and the exception code 0x0B.
            QCOMPARE(frame.bytes.mid(1, 2).toHex(), QByteArray("830b"));
            // The MBAP header: transaction, protocol and length at two bytes each, and the unit at
            // one, 2 + 2 + 2 + 1 = 7.
            QCOMPARE(frame.header.size(), 7);
        }
        // The exceptions must not have upset the connection: a unit that is present still answers
        // on it.
        QVERIFY(identifies(*port, 6));
    }

    void pymodbusServerAnswersEachUnitFromItsOwnData()
    {
        const quint16 tcpPort = Ser2net::freePort();
        QProcess server;
        // Declared after the process, so it runs before the QProcess is destroyed, also when a
        // failed check returns early.
        const auto stop = qScopeGuard([&] { stopProcess(server); });
        server.start(Python, {QDir(QStringLiteral(QLIX_PEER_SCRIPTS)).filePath(QStringLiteral("mbtcp_peer.py")),
                              QString::number(tcpPort)});
        QVERIFY2(server.waitForStarted(), "/usr/bin/python3 with python3-pymodbus is needed");
        // A started interpreter is not yet a listening server; connecting before this line could
        // be refused.
        QCOMPARE(firstLine(server), QStringLiteral("ready"));
        const std::unique_ptr<CommPort> port = portOn(QStringLiteral("mbtcp://127.0.0.1:%1").arg(tcpPort), 9600);
        for (const auto &[unit, value] : {std::pair{1, 101}, std::pair{2, 202}}) {
            const Asked asked = ask(*port, Frames::readHoldingRegisters(quint8(unit), 0, 1));
            QVERIFY(asked.answer);
            QVERIFY(asked.answer->verdict.valid());
            // Registers travel high byte first: 101 becomes 00 65 and 202 becomes 00 CA.
            const char expected[] = {char(value >> 8), char(value)};
            // Skips the address, the function and the byte count. The answer has the same layout
            // as on a serial line, although it came over Modbus TCP.
            QCOMPARE(asked.answer->bytes.mid(3, 2), QByteArray(expected, 2));
        }
        const Asked absent = ask(*port, Frames::readHoldingRegisters(3, 0, 1));
        QVERIFY(absent.answer);
        QCOMPARE(absent.answer->verdict.kind, ReplyVerdict::Kind::NoReply);
    }

    void serverStoppedAndStartedAgain()
    {
        // Uses a server of its own, so that stopping it leaves the shared ones running for the
        // other tests.
        Ser2net server(sim.pty, Ser2net::Mode::Rfc2217);
        QVERIFY2(server.start(), qPrintable(server.error()));
        const std::unique_ptr<CommPort> port = portOn(server.url(), 19200);
        QVERIFY(identifies(*port, 7));
        QSignalSpy failed(port.get(), &CommPort::portFailed);
        server.stop();
        QVERIFY(failed.wait(IoTimeoutMs));
        // Gives a second report of the same loss the chance to arrive before the count is compared
        // with one.
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 1);
        const QString message = failed.first().first().toString();
        QVERIFY2(message.contains(server.url()) && message.contains(QStringLiteral("COM3")), qPrintable(message));
        QVERIFY(!port->portOpen());
        // Opened again once the server is back, as the logger reopens a port.
        QVERIFY2(server.start(), qPrintable(server.error()));
        // The port still holds the URL from before the stop, so this passes only if the restarted
        // server listens at the same address. The request itself reopens the port.
        QVERIFY(identifies(*port, 7));
    }

    // The top-level name "invalid" is reserved and does not resolve, and the free port has no
    // listener, so both failures arise on the loopback machine without any outside host.
    void failuresNameTheLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("host not found") << QStringLiteral("tcp://no-such-host.invalid:4001") << QStringLiteral("找不到主机");
        QTest::newRow("connection refused")
            << QStringLiteral("rfc2217://127.0.0.1:%1").arg(Ser2net::freePort()) << QStringLiteral("拒绝连接");
    }

    void failuresNameTheLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        const std::unique_ptr<CommPort> port = portOn(line, 9600);
        const Asked asked = ask(*port, Identification::query(1));
        // Exactly one report: a failed opening must not be announced twice, nor be followed by an
        // answer.
        QCOMPARE(asked.failures.size(), 1);
        QVERIFY2(asked.failures.first().startsWith(QStringLiteral("COM3 (") + line + QStringLiteral(")："))
                     && asked.failures.first().contains(reason),
                 qPrintable(asked.failures.first()));
        QVERIFY(!asked.answer);
        QVERIFY(!port->portOpen());
    }

private:
    // Usable only after initTestCase() has started the servers, which is why the data functions
    // pass names instead of URLs. A name that matches none of the three compared here yields the
    // gateway.
    QString url(const QString &line) const
    {
        if (line == QLatin1String("raw"))
            return raw->url();
        if (line == QLatin1String("rfc2217"))
            return rfc2217->url();
        return line == QLatin1String("tcp") ? sim.tcp : sim.mbtcp;
    }

    // Declared before the servers and therefore destroyed after them, the same order as in
    // cleanupTestCase().
    Simulator sim;
    std::unique_ptr<Ser2net> raw;
    std::unique_ptr<Ser2net> rfc2217;
};

// No widgets are used, so the test runs on a core application and needs no display.
QTEST_GUILESS_MAIN(TestNetPeer)
#include "test_netpeer.moc"
