// SPDX-License-Identifier: GPL-3.0-or-later
// The network lines against servers that break their protocol or misbehave: a small server
// in the test answers each request as a row tells it. Nothing wrong reaches the windows as
// a valid reply, nothing crashes, and a server that breaks the stream gives one message.

#include "line/pollrun.h"
#include "link/commport.h"
#include "link/frames.h"
#include "link/mbapframing.h"
#include "link/netport.h"
#include "link/serialportfactory.h"
#include "link/telnetframing.h"
#include "link/traffictap.h"
#include "tests/support/bytes.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int IoTimeoutMs = 30'000; // a hung server, not a measure
constexpr int PortNumber = 2;
const EightByteRequest Read = Frames::readHoldingRegisters(6, 0, 1);
const QByteArray ReadReply = withCrc(hex("06 03 02 00 65"));

// What the server does: what it sends on accepting, and what it sends for each request
// (the request's bytes as they came, the MBAP transaction of it where there is one).
struct Script {
    QByteArray greeting;
    std::function<QByteArray(const QByteArray &request, quint16 transaction)> answer;
    bool closeAfterAnswer = false;
    bool oneByteAtATime = false; // the greeting and the negotiation, one byte a segment
    // The tool opens and hears the greeting before it asks anything.
    bool greetingFirst = false;
};

// A server of the loopback playing a script. As an RFC 2217 server it negotiates (unless
// the script's greeting does instead) and answers each COM port setting with the value asked.
class ScriptedServer : public QObject
{
public:
    enum class Speaks { Raw, Rfc2217, Mbap };

    ScriptedServer(Speaks speaks, Script script)
        : speaks_(speaks)
        , script_(std::move(script))
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        connect(&drip_, &QTimer::timeout, this, &ScriptedServer::dripOne);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            socket_ = server_.nextPendingConnection();
            connect(socket_, &QTcpSocket::readyRead, this, &ScriptedServer::heard);
            send(script_.greeting);
        });
    }

    [[nodiscard]] quint16 port() const { return server_.serverPort(); }
    [[nodiscard]] QTcpSocket *connection() const { return socket_; }
    QByteArray requests; // the data the tool sent, unescaped, without the negotiation
    std::function<QByteArray(const Telnet::Command &)> answerSetting = [](const Telnet::Command &command) {
        return Telnet::comPort(quint8(command.value.at(0) + Telnet::ServerOffset), command.value.mid(1));
    };

private:
    void heard()
    {
        const QByteArray bytes = socket_->readAll();
        QByteArray request = bytes;
        if (speaks_ == Speaks::Rfc2217) {
            const Telnet::Chunk chunk = telnet_.read(bytes);
            for (const Telnet::Command &command : chunk.commands) {
                if (command.verb == Telnet::Sb && command.option == Telnet::ComPortOption && script_.greeting.isEmpty())
                    send(answerSetting(command));
                else if (command.verb == Telnet::Will && command.option == Telnet::Binary && script_.greeting.isEmpty())
                    send(Telnet::negotiation(Telnet::Do, Telnet::Binary));
                else if (command.verb == Telnet::Do && command.option == Telnet::Binary && script_.greeting.isEmpty())
                    send(Telnet::negotiation(Telnet::Will, Telnet::Binary));
            }
            request = chunk.data;
        }
        if (request.isEmpty())
            return;
        requests += request;
        const quint16 transaction = speaks_ == Speaks::Mbap && request.size() >= 2
                                        ? quint16(quint8(request.at(0)) << 8 | quint8(request.at(1)))
                                        : 0;
        // The answer goes whole: the reply's time is the line's, not the dribble's.
        if (script_.answer)
            socket_->write(script_.answer(request, transaction));
        if (script_.closeAfterAnswer)
            socket_->disconnectFromHost();
    }

    void send(const QByteArray &bytes)
    {
        if (!script_.oneByteAtATime) {
            socket_->write(bytes);
            return;
        }
        // Each byte a segment of its own, in order: every command is cut somewhere.
        dribble_ += bytes;
        if (!drip_.isActive())
            drip_.start(1);
    }

    void dripOne()
    {
        if (dribble_.isEmpty() || !socket_) {
            drip_.stop();
            return;
        }
        socket_->write(dribble_.left(1));
        socket_->flush();
        dribble_.remove(0, 1);
    }

    Speaks speaks_;
    Script script_;
    QTcpServer server_;
    QTcpSocket *socket_ = nullptr;
    Telnet::Reader telnet_;
    QByteArray dribble_;
    QTimer drip_;
};

// The transaction id, then the rest of a header as given: a header of the server's making.
QByteArray transactionThen(quint16 transaction, const char *rest)
{
    QByteArray id(2, 0);
    id[0] = char(transaction >> 8);
    id[1] = char(transaction);
    return id + hex(rest);
}

QByteArray mbapReply(quint16 transaction, quint8 unit, const QByteArray &pdu)
{
    const Mbap::Frame frame = *Mbap::fromRtu(withCrc(char(unit) + pdu), transaction);
    return Mbap::wire(frame);
}

// Runs the event loop until done() holds (false when the timeout came first). Unlike
// QTest::qWaitFor it never sleeps, so a server's timers keep their pace meanwhile.
bool runUntil(const std::function<bool()> &done, int timeoutMs = IoTimeoutMs)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

// What came of a request on the port: the answer, every failure reported, the frames the
// monitor would show as foreign.
struct Outcome {
    std::optional<PollRun::Answer> answer;
    QStringList failures;
    int foreign = 0;
};

class Tool
{
public:
    explicit Tool(const QString &url)
        : port_(SerialPortFactory({{PortNumber, url}}).create())
        , run_(*port_)
    {
        port_->setCommPort(PortNumber);
        port_->setUpLine(9600);
        QObject::connect(&run_, &PollRun::answered, [this](const PollRun::Answer &answer) { outcome.answer = answer; });
        QObject::connect(&run_, &PollRun::portFailed, [this](const QString &message) { outcome.failures << message; });
        tap_ = QObject::connect(&TrafficTap::instance(), &TrafficTap::frame, [this](const TrafficFrame &frame) {
            outcome.foreign += frame.verdict == TrafficFrame::Verdict::Foreign;
        });
    }
    ~Tool() { QObject::disconnect(tap_); }

    // Sends the request and waits for its answer or a failure.
    bool ask(const EightByteRequest &request)
    {
        outcome.answer.reset();
        if (!run_.send(PollRun::Purpose::SettingsRead, request, RtuExchange::OpenFirst::Yes))
            return false;
        return runUntil([this] { return outcome.answer || !outcome.failures.isEmpty(); }, IoTimeoutMs);
    }
    [[nodiscard]] CommPort &port() const { return *port_; }

    Outcome outcome;

private:
    std::unique_ptr<CommPort> port_;
    PollRun run_;
    QMetaObject::Connection tap_;
};

} // namespace

Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(ScriptedServer::Speaks)
Q_DECLARE_METATYPE(ReplyVerdict::Kind)

class TestHostileServer : public QObject
{
    Q_OBJECT

private slots:
    void server_data()
    {
        QTest::addColumn<ScriptedServer::Speaks>("speaks");
        QTest::addColumn<Script>("script");
        QTest::addColumn<ReplyVerdict::Kind>("verdict"); // of the first request's answer
        QTest::addColumn<int>("foreign");               // frames passed over meanwhile
        QTest::addColumn<QString>("failure");           // the one message, if any
        using enum ReplyVerdict::Kind;
        using Speaks = ScriptedServer::Speaks;
        const auto reply = [](QByteArray pdu) {
            return [pdu](const QByteArray &, quint16 transaction) { return mbapReply(transaction, 6, pdu); };
        };
        const QByteArray pdu = hex("03 02 00 65");

        QTest::newRow("gateway answers") << Speaks::Mbap << Script{{}, reply(pdu)} << Valid << 0 << QString();
        QTest::newRow("MBAP length 0")
            << Speaks::Mbap << Script{{}, [](const QByteArray &, quint16 t) { return transactionThen(t, "00 00 00 00 06 03"); }}
            << NoReply << 0 << QStringLiteral("网关发来的报文头不合规（length 0）");
        QTest::newRow("MBAP length 65535")
            << Speaks::Mbap << Script{{}, [](const QByteArray &, quint16 t) { return transactionThen(t, "00 00 FF FF 06 03"); }}
            << NoReply << 0 << QStringLiteral("网关发来的报文头不合规（length 65535）");
        QTest::newRow("MBAP length past the frame")
            << Speaks::Mbap
            << Script{{}, [pdu](const QByteArray &, quint16 t) { return transactionThen(t, "00 00 00 C8 06") + pdu; }}
            << NoReply << 0 << QStringLiteral("网关发来的报文在 1000 毫秒内没有发完");
        QTest::newRow("MBAP another protocol")
            << Speaks::Mbap << Script{{}, [pdu](const QByteArray &, quint16 t) {
                   QByteArray wire = mbapReply(t, 6, pdu);
                   wire[3] = 1;
                   return wire;
               }}
            << NoReply << 0 << QStringLiteral("网关发来的报文头不合规（protocol 1）");
        QTest::newRow("an earlier transaction first")
            << Speaks::Mbap << Script{{}, [pdu](const QByteArray &, quint16 t) {
                   return mbapReply(quint16(t - 1), 6, hex("03 02 00 66")) + mbapReply(t, 6, pdu);
               }}
            << Valid << 1 << QString();
        QTest::newRow("a later transaction only")
            << Speaks::Mbap << Script{{}, [pdu](const QByteArray &, quint16 t) { return mbapReply(quint16(t + 1), 6, pdu); }}
            << NoReply << 1 << QString();
        QTest::newRow("the same transaction twice")
            << Speaks::Mbap << Script{{}, [pdu](const QByteArray &, quint16 t) { return mbapReply(t, 6, pdu) + mbapReply(t, 6, pdu); }}
            << Valid << 1 << QString();
        QTest::newRow("another unit")
            << Speaks::Mbap << Script{{}, [pdu](const QByteArray &, quint16 t) { return mbapReply(t, 9, pdu); }}
            << NoReply << 1 << QString();
        QTest::newRow("gateway's target failed to respond")
            << Speaks::Mbap << Script{{}, reply(hex("83 0B"))} << NoReply << 1 << QString();
        QTest::newRow("gateway's path unavailable")
            << Speaks::Mbap << Script{{}, reply(hex("83 0A"))} << NoReply << 1 << QString();
        QTest::newRow("a module's own exception")
            << Speaks::Mbap << Script{{}, reply(hex("83 02"))} << Exception << 0 << QString();
        QTest::newRow("gateway sends before any request")
            << Speaks::Mbap << Script{mbapReply(0, 6, pdu), reply(pdu)} << Valid << 1 << QString();
        QTest::newRow("gateway never answers") << Speaks::Mbap << Script{} << NoReply << 0 << QString();

        QTest::newRow("raw server answers")
            << Speaks::Raw << Script{{}, [](const QByteArray &, quint16) { return ReadReply; }} << Valid << 0 << QString();
        QTest::newRow("raw server sends before any request")
            << Speaks::Raw << Script{hex("55 AA 17"), [](const QByteArray &, quint16) { return ReadReply; }, false, false, true}
            << Valid << 1 << QString();
        QTest::newRow("raw server never answers") << Speaks::Raw << Script{} << NoReply << 0 << QString();
        QTest::newRow("raw server closes")
            << Speaks::Raw << Script{{}, {}, true} << NoReply << 0 << QStringLiteral("服务器关闭了连接");

        const auto escapedReply = [](const QByteArray &bytes) {
            return [bytes](const QByteArray &, quint16) { return Telnet::escaped(bytes); };
        };
        QTest::newRow("RFC 2217 server answers") << Speaks::Rfc2217 << Script{{}, escapedReply(ReadReply)} << Valid << 0 << QString();
        QTest::newRow("RFC 2217, every command cut")
            << Speaks::Rfc2217 << Script{{}, escapedReply(ReadReply), false, true} << Valid << 0 << QString();
        QTest::newRow("RFC 2217, a 0xFF in the reply")
            << Speaks::Rfc2217 << Script{{}, escapedReply(withCrc(hex("06 03 02 FF 65")))} << Valid << 0 << QString();
        QTest::newRow("RFC 2217, a 0xFF not escaped")
            << Speaks::Rfc2217 << Script{{}, [](const QByteArray &, quint16) { return hex("06 03 02 FF 03"); }} << NoReply << 0
            << QStringLiteral("服务器发来的 Telnet 序列无效（IAC 0x03）");
        QTest::newRow("RFC 2217 refuses binary")
            << Speaks::Rfc2217 << Script{Telnet::negotiation(Telnet::Dont, Telnet::Binary), {}} << NoReply << 0
            << QStringLiteral("服务器不接受二进制传输");
        QTest::newRow("RFC 2217 accepts and never negotiates")
            << Speaks::Rfc2217 << Script{Telnet::negotiation(Telnet::Will, Telnet::SuppressGoAhead), {}} << NoReply << 0
            << QStringLiteral("服务器 5 秒内没有完成协商");
    }

    void server()
    {
        QFETCH(ScriptedServer::Speaks, speaks);
        QFETCH(Script, script);
        QFETCH(ReplyVerdict::Kind, verdict);
        QFETCH(int, foreign);
        QFETCH(QString, failure);
        ScriptedServer server(speaks, script);
        const QString scheme = speaks == ScriptedServer::Speaks::Mbap      ? QStringLiteral("mbtcp")
                               : speaks == ScriptedServer::Speaks::Rfc2217 ? QStringLiteral("rfc2217")
                                                                           : QStringLiteral("tcp");
        const QString url = QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(server.port());
        Tool tool(url);
        if (script.greetingFirst) {
            QVERIFY(tool.port().openIfClosed());
            QVERIFY(runUntil([&] { return tool.outcome.foreign > 0; }, IoTimeoutMs));
        }
        QVERIFY(tool.ask(Read));
        if (!failure.isEmpty()) {
            // The answer's time may end before the server breaks the stream.
            QVERIFY(runUntil([&] { return !tool.outcome.failures.isEmpty(); }, IoTimeoutMs));
            QCoreApplication::processEvents();
            QCOMPARE(tool.outcome.failures.size(), 1);
            QCOMPARE(tool.outcome.failures.first(), QStringLiteral("COM2 (%1)：%2").arg(url, failure));
            QVERIFY(!tool.port().portOpen());
        } else {
            QVERIFY2(tool.outcome.failures.isEmpty(), qPrintable(tool.outcome.failures.join('\n')));
        }
        if (tool.outcome.answer) {
            QCOMPARE(tool.outcome.answer->verdict.kind, verdict);
            if (verdict == ReplyVerdict::Kind::Valid)
                QCOMPARE(tool.outcome.answer->bytes.size(), 7);
        }
        QCOMPARE(tool.outcome.foreign, foreign);
        // A serial server gets the frame as the line would; a gateway its PDU under a header.
        if (!server.requests.isEmpty())
            QCOMPARE(server.requests.mid(speaks == ScriptedServer::Speaks::Mbap ? 7 : 0),
                     speaks == ScriptedServer::Speaks::Mbap ? RequestFrame(Read).bytes().mid(1) : withCrc(RequestFrame(Read).bytes()));
    }

    // A request holding 0xFF goes to an RFC 2217 server escaped, and is read back whole.
    void requestIsEscaped()
    {
        ScriptedServer server(ScriptedServer::Speaks::Rfc2217, Script{{}, [](const QByteArray &request, quint16) {
                                  return Telnet::escaped(request);
                              }});
        Tool tool(QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.port()));
        const EightByteRequest write = Frames::writeSingleCoil(6, 0xFF, true); // FF in the coil and the value
        QVERIFY(tool.ask(write));
        QVERIFY(tool.outcome.answer);
        QVERIFY(tool.outcome.answer->verdict.valid());
        QCOMPARE(server.requests.size(), 8);
        QCOMPARE(tool.outcome.answer->bytes, server.requests);
    }

    // A server that answers SET-BAUDRATE with another rate refuses it.
    void refusedRateIsReported()
    {
        ScriptedServer server(ScriptedServer::Speaks::Rfc2217, Script{{}, [](const QByteArray &, quint16) { return ReadReply; }});
        server.answerSetting = [](const Telnet::Command &command) {
            if (quint8(command.value.at(0)) == Telnet::SetBaudRate)
                return Telnet::comPort(Telnet::ServerOffset + Telnet::SetBaudRate, hex("00 00 25 80")); // 9600
            return Telnet::comPort(quint8(command.value.at(0) + Telnet::ServerOffset), command.value.mid(1));
        };
        const QString url = QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.port());
        Tool tool(url);
        tool.port().setUpLine(19200);
        QVERIFY(tool.ask(Read));
        QCOMPARE(tool.outcome.failures, QStringList{QStringLiteral("COM2 (%1)：服务器不接受波特率 19200（回答 9600）").arg(url)});
        QVERIFY(server.requests.isEmpty()); // nothing went at a rate the line does not run at
    }

    // TCP keepalive asks an idle server within seconds, not the system's two hours, so that
    // a connection whose far end vanished is found.
    void keepAliveIsSeconds()
    {
        ScriptedServer server(ScriptedServer::Speaks::Raw, Script{{}, [](const QByteArray &, quint16) { return ReadReply; }});
        Tool tool(QStringLiteral("tcp://127.0.0.1:%1").arg(server.port()));
        QVERIFY(tool.ask(Read));
        const quint16 toolPort = server.connection()->peerPort();
        // /proc/net/tcp: "sl local rem st tx:rx tr:when …"; timer 2 is keepalive, when in 1/100 s.
        QVERIFY(runUntil(
            [&] {
                QFile table(QStringLiteral("/proc/net/tcp"));
                if (!table.open(QIODevice::ReadOnly))
                    return false;
                const QByteArray local = ':' + QByteArray::number(toolPort, 16).toUpper().rightJustified(4, '0');
                for (const QByteArray &line : table.readAll().split('\n')) {
                    const QList<QByteArray> fields = line.simplified().split(' ');
                    if (fields.size() > 5 && fields.at(1).endsWith(local)) {
                        const QList<QByteArray> timer = fields.at(5).split(':');
                        return timer.at(0) == "02" && timer.at(1).toLongLong(nullptr, 16) <= 100 * NetPort::KeepAliveIdle.count();
                    }
                }
                return false;
            },
            IoTimeoutMs));
    }
};

QTEST_GUILESS_MAIN(TestHostileServer)
#include "test_hostileserver.moc"
