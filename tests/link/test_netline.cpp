// SPDX-License-Identifier: GPL-3.0-or-later
// Network lines as written where a device may be.

#include "link/netline.h"
#include "link/portmap.h"

#include <QTest>

// Checks how the text of a network line is told from a device name and taken apart. NetLine::parse
// gives back either a NetLine or a message, so the good rows read the first alternative and the
// bad rows the second. Good rows also go through isUrl first and back through url() afterwards,
// while device names need only fail isUrl. The declaration lets LineKind be a column of the test
// data.
Q_DECLARE_METATYPE(LineKind)

class TestNetLine : public QObject
{
    Q_OBJECT

private slots:
    void parsesALine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineKind>("kind");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        QTest::newRow("raw") << "tcp://10.0.0.7:4001" << LineKind::Tcp << "10.0.0.7" << 4001 << "tcp://10.0.0.7:4001";
        QTest::newRow("rfc2217, a name") << "rfc2217://cabinet-3.plant:2217" << LineKind::Rfc2217 << "cabinet-3.plant" << 2217
                                         << "rfc2217://cabinet-3.plant:2217";
        QTest::newRow("gateway, its port") << "mbtcp://plc7:1502" << LineKind::ModbusTcp << "plc7" << 1502 << "mbtcp://plc7:1502";
        QTest::newRow("gateway, 502 by default") << "mbtcp://plc7" << LineKind::ModbusTcp << "plc7" << 502 << "mbtcp://plc7:502";
        // The url column is the normal form, not the input: the scheme comes back in lower case
        // and the closing slash is gone.
        QTest::newRow("scheme in capitals, a slash at the end")
            << "TCP://gw:23/" << LineKind::Tcp << "gw" << 23 << "tcp://gw:23";
        // Brackets belong to the written form alone: host holds fe80::1 without them, and url()
        // puts them back so the port's colon stays distinct.
        QTest::newRow("IPv6") << "tcp://[fe80::1]:4001" << LineKind::Tcp << "fe80::1" << 4001 << "tcp://[fe80::1]:4001";
        QTest::newRow("IPv6 gateway") << "mbtcp://[::1]" << LineKind::ModbusTcp << "::1" << 502 << "mbtcp://[::1]:502";
    }

    void parsesALine()
    {
        QFETCH(QString, text);
        QFETCH(LineKind, kind);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, url);
        QVERIFY(NetLine::isUrl(text));
        const auto parsed = NetLine::parse(text);
        const NetLine *line = std::get_if<NetLine>(&parsed);
        // std::get throws when the other alternative is held, so the message is taken only once
        // get_if has returned null.
        QVERIFY2(line, line ? "" : qPrintable(std::get<QString>(parsed)));
        QCOMPARE(line->kind, kind);
        QCOMPARE(line->host, host);
        QCOMPARE(int(line->port), port);
        QCOMPARE(line->url(), url);
        QCOMPARE(line->rateFixed(), kind != LineKind::Rfc2217);
        QCOMPARE(PortMap::displayName(text), text);
    }

    void refusesABadLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("another kind") << "udp://gw:4001" << "不认识的类型“udp”";
        QTest::newRow("raw without a port") << "tcp://gw" << "缺少端口号";
        QTest::newRow("rfc2217 without a port") << "rfc2217://gw:" << "缺少端口号";
        QTest::newRow("no host") << "tcp://:4001" << "缺少主机";
        QTest::newRow("port 0") << "tcp://gw:0" << "端口号须为 1 … 65535";
        // One past the highest 16-bit value: a port narrowed before its range check would wrap to
        // 0.
        QTest::newRow("port too high") << "tcp://gw:65536" << "端口号须为 1 … 65535";
        QTest::newRow("port not a number") << "tcp://gw:40a1" << "端口号须为 1 … 65535";
        // 401 is itself in range, so this row passes only if the sign is refused.
        QTest::newRow("a sign") << "tcp://gw:+401" << "端口号须为 1 … 65535";
        // Unlike the lone closing slash accepted above, text after the slash is judged as part of
        // the port.
        QTest::newRow("a path") << "tcp://gw:4001/ttyS1" << "端口号须为 1 … 65535";
        QTest::newRow("a space in the host") << "tcp://my gw:4001" << "含有不允许的字符";
        QTest::newRow("IPv6 without brackets") << "tcp://fe80::1:4001" << "IPv6 地址须写在“[]”中";
        QTest::newRow("IPv6 unclosed") << "tcp://[fe80::1:4001" << "缺少“]”";
        QTest::newRow("IPv6, something after it") << "tcp://[::1]4001" << "地址后只能是";
    }

    void refusesABadLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        const auto parsed = NetLine::parse(text);
        const QString *message = std::get_if<QString>(&parsed);
        QVERIFY(message);
        // It quotes what was written and says how a line is written.
        QVERIFY2(message->contains(why) && message->contains(text) && message->contains(QStringLiteral("mbtcp://主机[:端口]")),
                 qPrintable(*message));
    }

    void devicesAreNoUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a device") << "/dev/ttyUSB0";
        QTest::newRow("a Windows port") << "COM3";
        // A colon alone does not make a line a URL.
        QTest::newRow("a colon in a path") << "/tmp/a:b";
    }

    void devicesAreNoUrls()
    {
        QFETCH(QString, text);
        QVERIFY(!NetLine::isUrl(text));
    }
};

QTEST_GUILESS_MAIN(TestNetLine)
#include "test_netline.moc"
