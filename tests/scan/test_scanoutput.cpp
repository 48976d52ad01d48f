// SPDX-License-Identifier: GPL-3.0-or-later
// What qlix-2800r-scan prints: the modules found in each format, and its progress on a
// terminal and in a log.

#include "app/scan/progressreport.h"
#include "app/scan/scanoutput.h"
#include "search/identification.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Compares what the scan prints, character for character, with expected text: the list of modules
// as a table, CSV or JSON, and the progress lines. ScanOutput::format is called directly and its
// bytes compared, while ProgressReport writes to a QBuffer standing in for standard error and is
// driven through a short scan by hand. JSON has a test of its own because it is parsed before
// comparing, so spacing and key order do not matter there.
Q_DECLARE_METATYPE(ScanOptions::Format)

namespace {

using std::chrono::milliseconds;

const QList<FoundModule> Modules{{2117, "QLIX- 2 1 1 7R", 1, 9600, milliseconds(0)},
                                 {0, "Q\"L,X- 2 9 7 4R", 12, 115200, milliseconds(35)}};
// A model text from the line that a spreadsheet would run.
const QList<FoundModule> Formula{{0, "=HYPERLINK(\"http://x\",\"QLIX\")", 3, 9600, milliseconds(7)},
                                 {0, "+1", 4, 9600, milliseconds(0)}};

} // namespace

class TestScanOutput : public QObject
{
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<QList<FoundModule>>("modules");
        QTest::addColumn<ScanOptions::Format>("format");
        QTest::addColumn<QString>("printed");
        // The grid's headers take two columns a Chinese character on a terminal.
        // The grid's columns, then each module's latency.
        QTest::newRow("table") << Modules << ScanOptions::Format::Table
                               << QStringLiteral("序    号  型    号         地    址  波 特 率  应答延迟 (ms)\n"
                                                 "1         QLIX- 2 1 1 7R   1         9600      0\n"
                                                 "2         Q\"L,X- 2 9 7 4R  12        115200    35\n");
        QTest::newRow("table of none") << QList<FoundModule>{} << ScanOptions::Format::Table
                                       << QStringLiteral("序    号  型    号  地    址  波 特 率  应答延迟 (ms)\n");
        QTest::newRow("csv") << Modules << ScanOptions::Format::Csv
                             << QStringLiteral("序号,型号,型号代码,地址,波特率,应答延迟 (ms)\r\n"
                                               "1,QLIX- 2 1 1 7R,2117,1,9600,0\r\n"
                                               "2,\"Q\"\"L,X- 2 9 7 4R\",,12,115200,35\r\n");
        QTest::newRow("csv of none") << QList<FoundModule>{} << ScanOptions::Format::Csv
                                     << QStringLiteral("序号,型号,型号代码,地址,波特率,应答延迟 (ms)\r\n");
        // As the grid's "导出 CSV…" writes it: behind an apostrophe, a text a spreadsheet shows.
        QTest::newRow("csv of formulas") << Formula << ScanOptions::Format::Csv
                                         << QStringLiteral("序号,型号,型号代码,地址,波特率,应答延迟 (ms)\r\n"
                                                           "1,\"'=HYPERLINK(\"\"http://x\"\",\"\"QLIX\"\")\",,3,9600,7\r\n"
                                                           "2,'+1,,4,9600,0\r\n");
    }

    void formats()
    {
        QFETCH(QList<FoundModule>, modules);
        QFETCH(ScanOptions::Format, format);
        QFETCH(QString, printed);
        QCOMPARE(QString::fromUtf8(ScanOutput::format(modules, format)), printed);
    }

    void json()
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(ScanOutput::format(Modules, ScanOptions::Format::Json), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray expected{
            QJsonObject{{"model", "QLIX- 2 1 1 7R"}, {"code", 2117}, {"address", 1}, {"baud", 9600}, {"latencyMs", 0}},
            // A model text none of the twelve has: no code.
            QJsonObject{{"model", "Q\"L,X- 2 9 7 4R"}, {"code", QJsonValue()}, {"address", 12}, {"baud", 115200},
                        {"latencyMs", 35}},
        };
        QCOMPARE(document.array(), expected);
        QCOMPARE(QJsonDocument::fromJson(ScanOutput::format({}, ScanOptions::Format::Json)).array(), QJsonArray{});
    }

    // In a log each line stands alone; on a terminal the bar is redrawn in place and
    // cleared before a line of its own is printed.
    void progress_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("written");
        QTest::newRow("log") << false
                             << QStringLiteral("第 1/2 遍：9600 波特，地址 5 … 6\n"
                                               "找到 QLIX- 2 1 1 7R，地址 5，9600 波特\n"
                                               "第 2/2 遍：1200 波特，地址 5 … 6\n"
                                               "搜索结束：找到 1 个模块\n");
        // \r returns to the line's start and \x1b[K erases to its end. The bar has 30 cells,
        // filled by queries sent and rounded down: 1 of 4 gives 7 cells and 25%. passStarted adds
        // no text of its own here; the pass shows with the next query's bar.
        QTest::newRow("terminal") << true
                                  << QStringLiteral("\r\x1b[K第 1/2 遍    9600 波特  地址   5  [#######.......................]  25%"
                                                    "\r\x1b[K找到 QLIX- 2 1 1 7R，地址 5，9600 波特\n"
                                                    "\r\x1b[K第 2/2 遍    1200 波特  地址   6  [##############################] 100%"
                                                    "\r\x1b[K搜索结束：找到 1 个模块\n");
    }

    void progress()
    {
        QFETCH(bool, terminal);
        QFETCH(QString, written);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ProgressReport report(out, terminal, 2, 4, 5, 6);
        report.passStarted(1, 9600);
        report.queried(5, 1);
        report.moduleFound({2117, "QLIX- 2 1 1 7R", 5, 9600});
        report.passStarted(2, 1200);
        report.queried(6, 4);
        report.finished(1);
        QCOMPARE(QString::fromUtf8(out.data()), written);
    }
};

QTEST_GUILESS_MAIN(TestScanOutput)
#include "test_scanoutput.moc"
