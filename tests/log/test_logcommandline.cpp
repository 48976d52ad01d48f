// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r-log's arguments: what each good one selects (the panel's period and range
// unless given), and that each bad one is refused with a message quoting it, before any
// port or file is opened.

#include "app/log/logcommandline.h"
#include "line/linefile.h"
#include "tests/support/rawtext.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;

// Checks how command-line arguments turn into a LogOptions or a refusal. The table rows build
// their arguments from Required through requiredWith, and with gives the expected options as a
// change to a common base. Each test method makes its own LogCommandLine, puts the program name in
// front with commandLine, calls parse, and looks at options or error once the outcome is the
// expected one. The last test saves a line file in a temporary folder and parses --line with it.
// The macro makes LogOptions a metatype, so that it can be a column of QTest data.
Q_DECLARE_METATYPE(LogOptions)

namespace {

// Options and values alternate, and the code below relies on it: requiredWith writes a value at
// the place after its option, and the rows for missing options remove two entries at a time.
const QStringList Required{"--port", "virtual", "--model", "2412", "--address", "6", "--rate", "9600"};

// Starts from what Required must parse to, including the two values the arguments leave out, a
// period of 100 ms and the range 0～5V, then lets change alter it. A row therefore states just what
// differs, and a new default in the parser has to be entered here as well.
LogOptions with(const std::function<void(LogOptions &)> &change)
{
    LogOptions options;
    options.line.port = LineOption::Port::Virtual;
    options.model = QStringLiteral("2412");
    options.address = 6;
    options.baud = 9600;
    options.period = 100ms;
    options.range = QStringLiteral("0～5V");
    change(options);
    return options;
}

QStringList commandLine(const QStringList &arguments)
{
    return QStringList{QStringLiteral("qlix-2800r-log")} + arguments;
}

// The required options with some replaced or added.
QStringList requiredWith(const QStringList &changes)
{
    QStringList arguments = Required;
    // Takes the changes in pairs; a last entry without a partner is passed over. With {"--port",
    // "3"} the option is found at 0 and entry 1 becomes "3"; with {"--period", "98"} it is not
    // found, so both are appended. An option thus stays single, which matters because the parser
    // refuses a repeated one.
    for (int i = 0; i + 1 < changes.size(); i += 2) {
        const qsizetype at = arguments.indexOf(changes.at(i));
        if (at >= 0)
            arguments[at + 1] = changes.at(i + 1);
        else
            arguments << changes.at(i) << changes.at(i + 1);
    }
    return arguments;
}

} // namespace

class TestLogCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void goodArguments_data()
    {
        using O = LogOptions;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<LogOptions>("expected");
        QTest::newRow("the panel's period and first range") << Required << with([](O &) {});
        QTest::newRow("port number") << requiredWith({"--port", "3"}) << with([](O &o) {
            o.line = {LineOption::Port::Number, 3, {}, {}};
        });
        QTest::newRow("device") << requiredWith({"--port", "/dev/serial/by-id/usb-x-if00-port0"}) << with([](O &o) {
            o.line = {LineOption::Port::Device, 1, "/dev/serial/by-id/usb-x-if00-port0", {}};
        });
        QTest::newRow("serial server, its allowance fixed")
            << requiredWith({"--port", "RFC2217://cab-7:2001", "--network-allowance", "1000"}) << with([](O &o) {
                   // The scheme is expected in lower case though it was typed in capitals. 1000 ms
                   // is the largest allowance taken: badArguments_data has 1001 refused.
                   o.line = {LineOption::Port::Device, 1, "rfc2217://cab-7:2001", 1000ms};
               });
        // A fixed allowance lengthens a poll's time on the line: 78 ms for the 2412 at 9600.
        QTest::newRow("period with the allowance")
            << requiredWith({"--port", "mbtcp://plc-7", "--network-allowance", "20", "--period", "98"}) << with([](O &o) {
                   // An mbtcp URL without a port gets 502, while a tcp one without a port is
                   // refused in badArguments_data. The period is the shortest possible here: 78 ms
                   // plus the allowance of 20 is 98.
                   o.line = {LineOption::Port::Device, 1, "mbtcp://plc-7:502", 20ms};
                   o.period = 98ms;
               });
        QTest::newRow("slow rate: the panel's slow period") << requiredWith({"--rate", "1200"}) << with([](O &o) {
            o.baud = 1200;
            // This default stands although a typed 300 is refused at 1200 baud in
            // badArguments_data, so the minimum applies to a period given by --period and not to
            // the panel's own.
            o.period = 200ms;
        });
        QTest::newRow("28800, which the 2412 panel takes") << requiredWith({"--rate", "28800"})
                                                         << with([](O &o) { o.baud = 28800; });
        QTest::newRow("2424 at its own period") << requiredWith({"--model", "2424", "--address", "254"}) << with([](O &o) {
            o.model = "2424";
            o.address = 254;
            o.period = 500ms;
            // --range is for the 2412, so for another model the base's 0～5V has to be emptied.
            o.range.clear();
        });
        QTest::newRow("2117") << requiredWith({"--model", "2117", "--address", "1"}) << with([](O &o) {
            o.model = "2117";
            o.address = 1;
            o.period = 200ms;
            o.range.clear();
        });
        QTest::newRow("range typed") << requiredWith({"--range", "4～20mA"}) << with([](O &o) { o.range = "4～20mA"; });
        // A script's range in any spelling of either language is the range of that name.
        for (const auto &[typed, range] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"4-20 mA", "4～20mA"}, {"4-20mA", "4～20mA"}, {"4~20mA", "4～20mA"}, {"4 ～ 20 mA", "4～20mA"},
                 {"±10 V", "±10V"}, {"+-10V", "±10V"}, {"+-10 V", "±10V"}, {"0-5 V", "0～5V"}, {"0~10V", "0～10V"}}) {
            // The expected name has the full-width ～ or the ± sign, whatever was typed. Both texts
            // go through fromUtf8 because they are char strings with signs outside ASCII.
            QTest::addRow("range spelt %s", typed)
                << requiredWith({"--range", QString::fromUtf8(typed)})
                << with([range = QString::fromUtf8(range)](O &o) { o.range = range; });
        }
        // 9600: 8 + 21 bytes, the silence before and after the reply and 40 ms for the module.
        QTest::newRow("shortest period at 9600") << requiredWith({"--period", "78"}) << with([](O &o) { o.period = 78ms; });
        // A module found 80 ms late: its answers take that much longer, and so may the period.
        QTest::newRow("latency and the shortest period it leaves") << requiredWith({"--latency", "80", "--period", "158"})
                                                                 << with([](O &o) {
                                                                        // 78 ms for the line plus 80 for the module gives
                                                                        // the 158 below; 157 is refused in
                                                                        // badArguments_data.
                                                                        o.latency = 80ms;
                                                                        o.period = 158ms;
                                                                    });
        QTest::newRow("period") << requiredWith({"--period", "60000"}) << with([](O &o) { o.period = 60s; });
        // A number without a letter counts as seconds; s, m, h and d select the unit, so 10m is
        // 600 seconds and 1d is 24 hours.
        QTest::newRow("plain seconds") << requiredWith({"--for", "90"}) << with([](O &o) { o.duration = 90s; });
        QTest::newRow("seconds") << requiredWith({"--for", "90s"}) << with([](O &o) { o.duration = 90s; });
        QTest::newRow("minutes") << requiredWith({"--for", "10m"}) << with([](O &o) { o.duration = 10min; });
        QTest::newRow("hours") << requiredWith({"--for", "2h"}) << with([](O &o) { o.duration = 2h; });
        QTest::newRow("days") << requiredWith({"--for", "1d"}) << with([](O &o) { o.duration = 24h; });
        QTest::newRow("out") << requiredWith({"--out", "/var/log/qlix/2412.csv"})
                             << with([](O &o) { o.out = "/var/log/qlix/2412.csv"; });
    }

    void goodArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(LogOptions, expected);
        LogCommandLine parser;
        QCOMPARE(parser.parse(commandLine(arguments)), LogCommandLine::Outcome::Run);
        const LogOptions &options = parser.options();
        QCOMPARE(options.line, expected.line);
        QCOMPARE(options.model, expected.model);
        QCOMPARE(options.address, expected.address);
        QCOMPARE(options.baud, expected.baud);
        QCOMPARE(options.period.count(), expected.period.count());
        QCOMPARE(options.duration.has_value(), expected.duration.has_value());
        // The line above has shown that both have a value or neither does, so testing one is
        // enough before both are dereferenced.
        if (expected.duration)
            QCOMPARE(options.duration->count(), expected.duration->count());
        QCOMPARE(options.out, expected.out);
        QCOMPARE(options.range, expected.range);
        // The comparisons above show which field differs; this one takes the options as a whole
        // and is what is left for latency, which has no line of its own.
        QVERIFY(options == expected);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("quoted");
        for (const char *option : {"--port", "--model", "--address", "--rate"}) {
            QStringList arguments = Required;
            arguments.remove(arguments.indexOf(option), 2);
            QTest::addRow("without %s", option) << arguments << QStringLiteral("缺少 %1").arg(option);
        }
        QTest::newRow("port 0") << requiredWith({"--port", "0"}) << "--port 0";
        QTest::newRow("blank port") << requiredWith({"--port", " "}) << "--port：";
        QTest::newRow("URL without port") << requiredWith({"--port", "tcp://cab-7"}) << "--port：“tcp://cab-7”不是网络端口";
        QTest::newRow("allowance over a second") << requiredWith({"--network-allowance", "1001"})
                                                 << "--network-allowance 1001：毫秒数为 0 … 1000";
        QTest::newRow("allowance in seconds") << requiredWith({"--network-allowance", "0.5"}) << "--network-allowance 0.5";
        QTest::newRow("period without the allowance")
            << requiredWith({"--port", "mbtcp://plc-7", "--network-allowance", "20", "--period", "97"}) << "要 98 ms";
        QTest::newRow("unknown model") << requiredWith({"--model", "2999"}) << "--model 2999：型号为 2117、2371";
        // Messages print the module as QLIX-2412R, but the option takes just the four digits.
        QTest::newRow("model as text") << requiredWith({"--model", "QLIX-2412R"}) << "--model QLIX-2412R";
        for (const char *outputs : {"2238", "2239", "2246", "2533"})
            QTest::addRow("%s has no inputs", outputs) << requiredWith({"--model", outputs})
                                                       << QStringLiteral("QLIX-%1R 没有可记录的输入").arg(outputs);
        QTest::newRow("address 0") << requiredWith({"--address", "0"}) << "--address 0：地址为 1 … 254";
        QTest::newRow("address 255") << requiredWith({"--address", "255"}) << "--address 255";
        // QString::toInt would read +6 as 6, so conversion alone is not enough to refuse it.
        QTest::newRow("signed address") << requiredWith({"--address", "+6"}) << "--address +6";
        QTest::newRow("unknown rate") << requiredWith({"--rate", "14400"}) << "--rate 14400：QLIX-2412R 的波特率为 1200";
        QTest::newRow("28800 on the 2424") << requiredWith({"--model", "2424", "--rate", "28800"}) << "--rate 28800";
        QTest::newRow("rate with settings") << requiredWith({"--rate", "9600,n,8,1"}) << "--rate 9600,n,8,1";
        QTest::newRow("period 0") << requiredWith({"--period", "0"}) << "--period 0";
        QTest::newRow("period over an hour") << requiredWith({"--period", "3600001"}) << "--period 3600001";
        QTest::newRow("period with unit") << requiredWith({"--period", "100ms"}) << "--period 100ms";
        // The limit of 78 fits 29 bytes at ten bits each, 30.2 ms at 9600 baud, two silences of
        // 3.5 characters, 7.3 ms, and 40 ms for the module: 77.5, rounded up.
        QTest::newRow("period shorter than the line") << requiredWith({"--period", "77"}) << "要 78 ms";
        // By the same sum 1200 baud needs about 340 ms: 241.7 for the bytes, 58.3 for the silences
        // and 40. So 300, ample at 9600, is too short here.
        QTest::newRow("period at 1200") << requiredWith({"--period", "300", "--rate", "1200"}) << "1200 波特时";
        QTest::newRow("period shorter than a late module's line")
            << requiredWith({"--latency", "80", "--period", "157"}) << "要 158 ms";
        QTest::newRow("latency over a second") << requiredWith({"--latency", "1001"}) << "--latency 1001：毫秒数为 0 … 1000";
        QTest::newRow("negative latency") << requiredWith({"--latency", "-1"}) << "--latency -1";
        QTest::newRow("for 0") << requiredWith({"--for", "0s"}) << "--for 0s";
        QTest::newRow("for with unknown unit") << requiredWith({"--for", "2w"}) << "--for 2w";
        QTest::newRow("for negative") << requiredWith({"--for", "-5"}) << "--for -5";
        QTest::newRow("for too long") << requiredWith({"--for", "3651d"}) << "--for 3651d";
        QTest::newRow("for blank") << requiredWith({"--for", ""}) << "--for ：";
        QTest::newRow("empty out") << requiredWith({"--out", ""}) << "--out：缺少文件名";
        QTest::newRow("range of another model") << requiredWith({"--model", "2418", "--range", "±5V"})
                                                << "--range 只用于 2412";
        QTest::newRow("range not the 2412's") << requiredWith({"--range", "0～+5V"})
                                              << "--range 0～+5V：可选 0～5V、0～10V、±5V、±10V、0～20mA、4～20mA";
        // The loose spelling forgives the kind of dash and the spaces, not an extra plus sign:
        // 0~+5V must not be taken for 0～5V.
        QTest::newRow("range of the other voltage module, spelt loosely") << requiredWith({"--range", "0~+5V"})
                                                                          << "--range 0~+5V";
        QTest::newRow("a range half spelt") << requiredWith({"--range", "4-20"}) << "--range 4-20";
        // Appended directly, because requiredWith would overwrite the 6 and leave the option
        // single.
        QTest::newRow("option twice") << Required + QStringList{"--address", "7"} << "--address 只能给一次";
        QTest::newRow("unknown option") << Required + QStringList{"--baud", "9600"} << "baud";
        QTest::newRow("stray argument") << Required + QStringList{"COM1"} << "COM1";
        // What the terminal would act on is shown as escapes, a pasted page by its start.
        QTest::newRow("escape sequence") << requiredWith({"--range", "\x1b]0;x\x07"}) << "--range \\x1B]0;x\\x07：";
        // A value of 100000 characters is cut to its first 24 and an ellipsis, which keeps the
        // message under the limit of 200 in badArguments.
        QTest::newRow("long model") << requiredWith({"--model", QString(100'000, u'7')}) << QString(24, u'7') + "…：";
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, quoted);
        LogCommandLine parser;
        QCOMPARE(parser.parse(commandLine(arguments)), LogCommandLine::Outcome::Error);
        QVERIFY2(parser.error().contains(quoted), qPrintable(parser.error()));
        QVERIFY2(parser.error().size() < 200, qPrintable(parser.error().left(200)));
        QVERIFY2(!holdsRawControls(parser.error()), qPrintable(parser.error()));
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<LogCommandLine::Outcome>("outcome");
        QTest::newRow("-h") << "-h" << LogCommandLine::Outcome::Help;
        QTest::newRow("--help") << "--help" << LogCommandLine::Outcome::Help;
        QTest::newRow("--help-all") << "--help-all" << LogCommandLine::Outcome::Help;
        QTest::newRow("--version") << "--version" << LogCommandLine::Outcome::Version;
    }

    // Answered whatever else is wrong.
    void helpAndVersion()
    {
        QFETCH(QString, argument);
        QFETCH(LogCommandLine::Outcome, outcome);
        LogCommandLine parser;
        // Beside the argument stands an output model, and the port, address and rate are missing.
        // Each of these would be an error in a normal run, so help and version must be decided
        // before those checks count.
        QCOMPARE(parser.parse(commandLine({argument, "--model", "2238"})), outcome);
    }

    // --line: the file's modules and port, back to back unless a period is given that the
    // line allows; --port replaces the file's port.
    void wholeLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("port"); // as --port would name it
        QTest::addColumn<qint64>("periodMs");
        // Zero stands for back to back. It is the default with --line and may also be typed, while
        // badArguments_data has --period 0 refused for a single module.
        QTest::newRow("the file's port, back to back") << QStringList{} << "/dev/ttyUSB1" << qint64(0);
        QTest::newRow("--period 0") << QStringList{"--period", "0"} << "/dev/ttyUSB1" << qint64(0);
        QTest::newRow("a period the line allows") << QStringList{"--period", "500"} << "/dev/ttyUSB1" << qint64(500);
        QTest::newRow("--port in place of the file's") << QStringList{"--port", "3"} << "3" << qint64(0);
    }

    void wholeLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, port);
        QFETCH(qint64, periodMs);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("l.qlixline"));
        LineDescription line{QStringLiteral("/dev/ttyUSB1"), {}};
        // The 2238 has no inputs, yet it must not make the file be refused, and it has to come
        // back in wholeLine with the other module.
        line.modules << LineModule{"2412", 6, 9600, 0ms, "进线", {}, {"4～20mA"}} << LineModule{"2238", 2, 9600};
        QVERIFY(!LineFile::save(path, line));
        LogCommandLine parser;
        QCOMPARE(parser.parse(commandLine(QStringList{"--line", path} + arguments)), LogCommandLine::Outcome::Run);
        const LogOptions &options = parser.options();
        QCOMPARE(options.line.text(), port);
        QCOMPARE(options.period.count(), periodMs);
        QVERIFY(options.wholeLine);
        // The description is expected as saved in each row: with --port 3 the new port shows in
        // options.line, and the description still names /dev/ttyUSB1.
        QCOMPARE(*options.wholeLine, line);
    }
};

QTEST_GUILESS_MAIN(TestLogCommandLine)
#include "test_logcommandline.moc"
