// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r-scan's arguments: what each good one selects, and that each bad one is
// refused with a message quoting it, before any port is opened.

#include "app/scan/scancommandline.h"
#include "app/scan/scanoutput.h"
#include "search/identification.h"
#include "tests/support/rawtext.h"

#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

// Lets a ScanOptions sit in a QVariant, which is how a test table holds its values until QFETCH
// takes them out.
Q_DECLARE_METATYPE(ScanOptions)

namespace {

// Starts from default options and applies one change, so a row states only what its arguments
// alter. Fields it leaves alone are still compared, so an option that disturbs another one's field
// fails too.
ScanOptions with(const std::function<void(ScanOptions &)> &change)
{
    ScanOptions options;
    change(options);
    return options;
}

// The program's name goes first, as a process receives its arguments; the rows leave it out.
QStringList commandLine(const QStringList &arguments)
{
    return QStringList{QStringLiteral("qlix-2800r-scan")} + arguments;
}

} // namespace

// Each _data slot fills the table for the slot of the same name, which runs once per row with a
// new parser, so no row depends on what an earlier one parsed.
class TestScanCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void goodArguments_data()
    {
        using O = ScanOptions;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<ScanOptions>("expected");
        QTest::newRow("defaults: the window's search on COM1") << QStringList{} << ScanOptions{};
        QTest::newRow("port number") << QStringList{"--port", "9"} << with([](O &o) { o.line.portNumber = 9; });
        // Text that is neither a number nor "virtual" is kept as a device, and the port number
        // stays at its default.
        QTest::newRow("device") << QStringList{"--port", "/dev/serial/by-id/usb-x-if00-port0"} << with([](O &o) {
            o.line.port = LineOption::Port::Device;
            o.line.device = "/dev/serial/by-id/usb-x-if00-port0";
        });
        // The URL names no port, so 502, the standard Modbus TCP port, is added after the
        // bracketed IPv6 address. An allowance of 0 is accepted and kept as 0 ms, while -1 is
        // refused in badArguments_data.
        QTest::newRow("gateway") << QStringList{"--port", "mbtcp://[fe80::7]", "--network-allowance", "0"} << with([](O &o) {
            o.line = {LineOption::Port::Device, 1, "mbtcp://[fe80::7]:502", 0ms};
        });
        QTest::newRow("virtual") << QStringList{"--port", "virtual"}
                                 << with([](O &o) { o.line.port = LineOption::Port::Virtual; });
        // The list is compared in order, so sorting it would fail here. The order matters to the
        // scanner, which searches the first rate given before the others.
        QTest::newRow("rates as given, the first first") << QStringList{"--rates", "19200,1200,115200"}
                                                         << with([](O &o) { o.rates = {19200, 1200, 115200}; });
        // The word gives the same list as leaving --rates out.
        QTest::newRow("all rates") << QStringList{"--rates", "all"} << ScanOptions{};
        // Never among all, as in the window, but searched when named: a panel can set it.
        QTest::newRow("28800 named") << QStringList{"--rates", "28800,9600"} << with([](O &o) { o.rates = {28800, 9600}; });
        QTest::newRow("range") << QStringList{"--from", "20", "--to", "22"} << with([](O &o) {
            o.from = 20;
            o.to = 22;
        });
        // The value is joined by an equals sign instead of following as its own argument. Only the
        // start changes; the end keeps its default.
        QTest::newRow("one address") << QStringList{"--from=254"} << with([](O &o) { o.from = 254; });
        QTest::newRow("quick") << QStringList{"--quick"} << with([](O &o) { o.pace = SearchPace::quick(); });
        // --first-byte stands before the --quick it depends on, so whether the two go together
        // can't be decided until the whole line is read.
        QTest::newRow("quick with its first-byte allowance") << QStringList{"--first-byte", "35", "--quick"}
                                                             << with([](O &o) { o.pace = SearchPace::quick(35ms); });
        // The slowest rate searched bounds the wait from below: 415 ms at 1200, 61 ms at 9600.
        QTest::newRow("wait at 1200") << QStringList{"--wait", "415", "--rates", "9600,1200"} << with([](O &o) {
            // Exactly the bound is enough; 414 with the same rates is refused in
            // badArguments_data. 1200 comes last in the list, so the bound has to come from the
            // slowest rate, not the first.
            o.pace = SearchPace::fixed(415ms);
            o.rates = {9600, 1200};
        });
        // 61 ms passes only because 1200 is not searched. Here --rates precedes --wait, the
        // reverse of the row above: their order makes no difference.
        QTest::newRow("wait at 9600") << QStringList{"--rates", "9600", "--wait", "61"} << with([](O &o) {
            o.pace = SearchPace::fixed(61ms);
            o.rates = {9600};
        });
        QTest::newRow("csv") << QStringList{"--format", "csv"} << with([](O &o) { o.format = O::Format::Csv; });
        QTest::newRow("json") << QStringList{"--format", "json"} << with([](O &o) { o.format = O::Format::Json; });
    }

    void goodArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(ScanOptions, expected);
        ScanCommandLine parser;
        QCOMPARE(parser.parse(commandLine(arguments)), ScanCommandLine::Outcome::Run);
        const ScanOptions &options = parser.options();
        // Compared field by field, so a failure points at the option that went wrong. A field
        // added to ScanOptions goes unchecked until it gets a line here.
        QCOMPARE(options.line, expected.line);
        QCOMPARE(options.rates, expected.rates);
        QCOMPARE(options.from, expected.from);
        QCOMPARE(options.to, expected.to);
        QVERIFY(options.pace == expected.pace);
        QCOMPARE(options.format, expected.format);
    }

    void savedLineKeepsThePort_data()
    {
        QTest::addColumn<QString>("port");  // as given to --port
        QTest::addColumn<QString>("saved"); // as the line file keeps it
        QTest::newRow("number") << "3" << "3";
        QTest::newRow("virtual bus") << "virtual" << "virtual";
        // The scheme is saved in lower case however it was typed; the address and port stay as
        // given.
        QTest::newRow("raw serial server") << "TCP://10.0.0.7:4001" << "tcp://10.0.0.7:4001";
        QTest::newRow("gateway, port left out") << "mbtcp://plc-7" << "mbtcp://plc-7:502";
    }

    // --save-line keeps a network line as its URL, which the main window and the logger open.
    void savedLineKeepsThePort()
    {
        QFETCH(QString, port);
        QFETCH(QString, saved);
        ScanCommandLine parser;
        QCOMPARE(parser.parse(commandLine({"--port", port, "--save-line", "found.qlixline"})), ScanCommandLine::Outcome::Run);
        QStringList leftOut;
        // Follows the port from the argument through the parsed line's text to the value to be
        // saved, without writing a file. The call needs leftOut, but its content is not checked.
        QCOMPARE(ScanOutput::line(parser.options().line.text(), {}, leftOut).port, saved);
    }

    // The second column is a piece the message must contain, not the whole message: mostly the
    // option with its value, sometimes the value or the option alone.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("port 0") << QStringList{"--port", "0"} << "--port 0";
        // One past the highest port number taken, since 9 is accepted in goodArguments_data.
        QTest::newRow("port 10") << QStringList{"--port", "10"} << "--port 10";
        QTest::newRow("blank port") << QStringList{"--port", " "} << "--port";
        QTest::newRow("port without value") << QStringList{"--port"} << "port";
        // 70000 is above 65535, the highest TCP port.
        QTest::newRow("URL with a bad port") << QStringList{"--port", "tcp://cab-7:70000"} << "“tcp://cab-7:70000”";
        // The leading minus does not turn -1 into an option: it is read as the value and then
        // refused.
        QTest::newRow("negative allowance") << QStringList{"--network-allowance", "-1"} << "--network-allowance -1";
        QTest::newRow("unknown rate") << QStringList{"--rates", "14400"} << "14400";
        QTest::newRow("rate twice") << QStringList{"--rates", "9600,1200,9600"} << "9600,1200,9600";
        // The trailing comma leaves an empty second rate, which is refused, not dropped.
        QTest::newRow("empty rate") << QStringList{"--rates", "9600,"} << "--rates 9600,";
        QTest::newRow("all among rates") << QStringList{"--rates", "all,9600"} << "all,9600";
        QTest::newRow("address 0") << QStringList{"--from", "0"} << "--from 0";
        QTest::newRow("address 255") << QStringList{"--to", "255"} << "--to 255";
        // Addresses are plain decimal digits. QString::toInt alone would take "+1" as 1, so a
        // check of the converted number would not be enough.
        QTest::newRow("signed address") << QStringList{"--from", "+1"} << "--from +1";
        QTest::newRow("hex address") << QStringList{"--to", "0x10"} << "--to 0x10";
        QTest::newRow("range backwards") << QStringList{"--from", "5", "--to", "4"} << "--from 5";
        QTest::newRow("wait 0") << QStringList{"--wait", "0"} << "--wait 0";
        QTest::newRow("wait too long") << QStringList{"--wait", "60001"} << "--wait 60001";
        // One millisecond below the bound for 1200. The message has to name the shortest wait
        // allowed, so the text looked for is 415 and not the 414 given.
        QTest::newRow("wait shorter than a reply") << QStringList{"--wait", "414", "--rates", "9600,1200"} << "415 ms";
        // Both options set the pace, so together they are refused and neither wins.
        QTest::newRow("wait and quick") << QStringList{"--wait", "500", "--quick"} << "--quick";
        QTest::newRow("first byte without quick") << QStringList{"--first-byte", "20"} << "--first-byte";
        QTest::newRow("first byte 0") << QStringList{"--quick", "--first-byte", "0"} << "--first-byte 0";
        QTest::newRow("first byte too long") << QStringList{"--quick", "--first-byte", "1001"} << "--first-byte 1001";
        // 0.02 s would be 20 ms, but the value is a whole number of milliseconds.
        QTest::newRow("first byte in seconds") << QStringList{"--quick", "--first-byte", "0.02"} << "--first-byte 0.02";
        QTest::newRow("format") << QStringList{"--format", "xml"} << "--format xml";
        // A repeated option is an error even with good values; the last one does not win.
        QTest::newRow("option twice") << QStringList{"--port", "1", "--port", "2"} << "--port";
        QTest::newRow("flag twice") << QStringList{"--quick", "--quick"} << "--quick";
        QTest::newRow("unknown option") << QStringList{"--baud", "9600"} << "baud";
        QTest::newRow("stray argument") << QStringList{"COM1"} << "COM1";
        // What the terminal would act on is shown as escapes, a pasted page by its start.
        QTest::newRow("escape sequence") << QStringList{"--format", "\x1b]0;x\x07"} << "--format \\x1B]0;x\\x07：";
        // U+202E makes a terminal show what follows from right to left. The escape takes exactly
        // four hex digits, so the rate is that character and then 0021. Only this rate is quoted,
        // not the 9600 before it.
        QTest::newRow("bidi override") << QStringList{"--rates", QString::fromUtf8("9600,\u202E0021")}
                                       << "“\\u202E0021”不是";
        // Tab and line break get their short escapes, which keeps the message on one line.
        QTest::newRow("tab and line break") << QStringList{"--to", "1\t\n2"} << "--to 1\\t\\n2：";
        // Of 100,000 digits the message keeps 24 and an ellipsis.
        QTest::newRow("long value") << QStringList{"--from", QString(100'000, u'7')} << QString(24, u'7') + "…：";
        QTest::newRow("long rate") << QStringList{"--rates", QString(100'000, u'7')} << "“" + QString(24, u'7') + "…”";
        // Option names the parser does not know are cut and escaped like values, here and in the
        // next row.
        QTest::newRow("long option") << QStringList{"--" + QString(100'000, u'x')} << QString(24, u'x') + "…'";
        QTest::newRow("option with ESC") << QStringList{"--a\x1b[2J"} << "a\\x1B[2J";
        QTest::newRow("long stray argument") << QStringList{QString(100'000, u's')} << QString(24, u's') + "…";
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, quoted);
        ScanCommandLine parser;
        QCOMPARE(parser.parse(commandLine(arguments)), ScanCommandLine::Outcome::Error);
        QVERIFY2(parser.error().contains(quoted), qPrintable(parser.error()));
        // Bounds the whole message, so a value quoted a second time in full would be caught. The
        // failure text is cut as well, or a 100,000 character message would flood the test log.
        QVERIFY2(parser.error().size() < 200, qPrintable(parser.error().left(200)));
        // Looks at the whole message, not only the quoted piece: a raw control character elsewhere
        // in it fails too.
        QVERIFY2(!holdsRawControls(parser.error()), qPrintable(parser.error()));
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<ScanCommandLine::Outcome>("outcome");
        QTest::newRow("-h") << "-h" << ScanCommandLine::Outcome::Help;
        QTest::newRow("--help") << "--help" << ScanCommandLine::Outcome::Help;
        QTest::newRow("--help-all") << "--help-all" << ScanCommandLine::Outcome::Help;
        QTest::newRow("--version") << "--version" << ScanCommandLine::Outcome::Version;
    }

    void helpAndVersion()
    {
        QFETCH(QString, argument);
        QFETCH(ScanCommandLine::Outcome, outcome);
        ScanCommandLine parser;
        // Port 0 is an error by itself, as badArguments shows. Here help or version must still be
        // the outcome, so a bad option beside them does not keep the user from the help.
        QCOMPARE(parser.parse(commandLine({argument, "--port", "0"})), outcome);
    }
};

// Parsing needs no window, so the test runs with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(TestScanCommandLine)
#include "test_scancommandline.moc"
