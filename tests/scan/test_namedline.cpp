// SPDX-License-Identifier: GPL-3.0-or-later
// The line a --port names, as the scanner and the logger open it.

#include "app/cli/namedline.h"
#include "link/commport.h"

#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<std::chrono::milliseconds>)
Q_DECLARE_METATYPE(LineKind)

class TestNamedLine : public QObject
{
    Q_OBJECT

private slots:
    // A network line's port is COM1 of its URL, and a fixed --network-allowance is what
    // it adds to every answer's time.
    void networkLineWithItsAllowance_data()
    {
        QTest::addColumn<std::optional<std::chrono::milliseconds>>("fixed");
        QTest::addColumn<LineKind>("kind");
        QTest::newRow("raw server, fixed") << std::optional(250ms) << LineKind::Tcp;
        QTest::newRow("gateway, fixed at nothing") << std::optional(0ms) << LineKind::ModbusTcp;
    }

    void networkLineWithItsAllowance()
    {
        QFETCH(std::optional<std::chrono::milliseconds>, fixed);
        QFETCH(LineKind, kind);
        QTcpServer server; // takes the connection and says nothing
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("%1://127.0.0.1:%2").arg(LineKinds::scheme(kind)).arg(server.serverPort());
        const NamedLine line(LineOption{LineOption::Port::Device, 1, url, fixed});
        CommPort &port = line.port();
        QCOMPARE(port.commPort(), 1);
        QCOMPARE(port.deviceName(), url);
        QCOMPARE(port.lineKind(), kind);
        QVERIFY(port.openIfClosed());
        QCOMPARE(port.networkAllowance(), *fixed);
        (void)port.closeIfOpen();
    }
};

QTEST_GUILESS_MAIN(TestNamedLine)
#include "test_namedline.moc"
