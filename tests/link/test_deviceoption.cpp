// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/deviceoption.h"

#include <QTest>

// The --device N=DEVICE arguments of the tool's command line.
class TestDeviceOption : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives an argument, the port number expected and one text whose meaning depends on
    // that number, so refusals and accepted devices share a table. Port numbers start at 1, which
    // leaves 0 free to mark a refusal.
    void argument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("portNumber"); // 0: refused
        QTest::addColumn<QString>("result"); // the device, or the error
        QTest::newRow("by-id path") << "1=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0" << 1
                                    << "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0";
        QTest::newRow("port 9, a pty") << "9=/tmp/qlix/ttyA" << 9 << "/tmp/qlix/ttyA";
        // The split is at the first '=' only: 2 is the number and /tmp/a=b the device.
        QTest::newRow("the device keeps a later '='") << "2=/tmp/a=b" << 2 << "/tmp/a=b";
        // The limit of 1 to 9 holds for N alone; the 12 within the device's name is not measured
        // against it.
        QTest::newRow("Windows name") << "3=COM12" << 3 << "COM12";
        // A line behind Ethernet, kept in its one spelling.
        QTest::newRow("raw serial server") << "2=tcp://10.0.0.7:4001" << 2 << "tcp://10.0.0.7:4001";
        // The scheme comes back in lower case and the closing slash is dropped.
        QTest::newRow("RFC 2217, scheme in capitals") << "3=RFC2217://cab-7:2001/" << 3 << "rfc2217://cab-7:2001";
        // Only mbtcp may leave its port out, and 502 is then written into the device; tcp without
        // one is refused below.
        QTest::newRow("gateway on its own port") << "5=mbtcp://plc-7" << 5 << "mbtcp://plc-7:502";
        // A URL that names no line is refused now rather than tried as a path at opening.
        QTest::newRow("URL without port") << "2=tcp://10.0.0.7" << 0
                                          << "--device 2=tcp://10.0.0.7：“tcp://10.0.0.7”不是网络端口（缺少端口号）："
                                             "须写作 tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]";
        QTest::newRow("unknown scheme") << "2=udp://10.0.0.7:4001" << 0
                                        << "--device 2=udp://10.0.0.7:4001：“udp://10.0.0.7:4001”不是网络端口"
                                           "（不认识的类型“udp”）：须写作 tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]";
        // For these rows N must be exactly one ASCII digit from 1 to 9: nothing is trimmed, and a
        // full-width digit, which QChar::isDigit would accept, is refused.
        const QString form = QStringLiteral("--device %1：须写作 N=设备，N 为端口号 1 到 9");
        QTest::newRow("no '='") << "1" << 0 << form.arg("1");
        QTest::newRow("port 0") << "0=/dev/ttyUSB0" << 0 << form.arg("0=/dev/ttyUSB0");
        QTest::newRow("port 10") << "10=/dev/ttyUSB0" << 0 << form.arg("10=/dev/ttyUSB0");
        QTest::newRow("COM name as the number") << "COM1=/dev/ttyUSB0" << 0 << form.arg("COM1=/dev/ttyUSB0");
        QTest::newRow("blank before the number") << " 1=/dev/ttyUSB0" << 0 << form.arg(" 1=/dev/ttyUSB0");
        QTest::newRow("no number") << "=/dev/ttyUSB0" << 0 << form.arg("=/dev/ttyUSB0");
        QTest::newRow("full-width digit") << "１=/dev/ttyUSB0" << 0 << form.arg("１=/dev/ttyUSB0");
        // Here the number is good and the device is empty or only blanks; the message quotes the
        // argument with its blanks kept.
        const QString noDevice = QStringLiteral("--device %1：缺少设备，须写作 N=设备");
        QTest::newRow("no device") << "4=" << 0 << noDevice.arg("4=");
        QTest::newRow("blank device") << "4=  " << 0 << noDevice.arg("4=  ");
        QTest::newRow("empty argument") << "" << 0 << form.arg("");
        // Quoted as TypedText shows it: nothing that acts on a terminal, a pasted page by its start.
        QTest::newRow("escape sequence") << "\x1b]0;x\x07" << 0 << form.arg("\\x1B]0;x\\x07");
        // 100,000 characters come back as 24 and an ellipsis, so the message stays short however
        // long the argument is.
        QTest::newRow("a pasted page") << QString(100'000, u'x') << 0 << form.arg(QString(24, u'x') + "…");
    }

    void argument()
    {
        QFETCH(QString, argument);
        QFETCH(int, portNumber);
        QFETCH(QString, result);
        // The variant holds either the choice or the error text. std::get throws on the wrong
        // alternative, so a refusal where a device was expected fails the row too.
        const std::variant<DeviceOption::Choice, QString> parsed = DeviceOption::parseArgument(argument);
        if (portNumber == 0)
            QCOMPARE(std::get<QString>(parsed), result);
        else
            QVERIFY(std::get<DeviceOption::Choice>(parsed) == (DeviceOption::Choice{portNumber, result}));
    }

    void arguments()
    {
        // Given as 2 then 1, the devices are matched by port number. The %2 in a path must survive
        // as typed, not be taken for a QString::arg placeholder.
        const auto devices = DeviceOption::parseArguments({"2=/dev/ttyUSB1", "1=/tmp/pty%2"});
        QCOMPARE(std::get<PortMap::ExplicitDevices>(devices),
                 (PortMap::ExplicitDevices{{1, "/tmp/pty%2"}, {2, "/dev/ttyUSB1"}}));
        // No arguments at all is an empty result, not an error.
        QVERIFY(std::get<PortMap::ExplicitDevices>(DeviceOption::parseArguments({})).isEmpty());

        // The first fault in order is the one told: "2=" is reported before the second "1=" is
        // reached.
        QCOMPARE(std::get<QString>(DeviceOption::parseArguments({"1=/dev/ttyUSB0", "2=", "1=/dev/ttyUSB1"})),
                 QStringLiteral("--device 2=：缺少设备，须写作 N=设备"));
        // A repeated port is refused, not overwritten, and the message quotes the later argument.
        // Its %1 must stay: a chained arg() would put the port number there.
        QCOMPARE(std::get<QString>(DeviceOption::parseArguments({"1=/dev/ttyUSB0", "2=/dev/ttyS0", "1=/tmp/%1"})),
                 QStringLiteral("--device 1=/tmp/%1：端口 COM1 已经指定过设备"));
    }
};

// Only a QCoreApplication is made, so this test runs without a display.
QTEST_GUILESS_MAIN(TestDeviceOption)
#include "test_deviceoption.moc"
