// SPDX-License-Identifier: GPL-3.0-or-later
// The modules a search lists leave the grid as text: Ctrl+C and "复制" put them on the
// clipboard tab-separated, "导出 CSV…" saves them as a CSV file a spreadsheet opens with
// the Chinese headers intact. The writers on their own, then through the window.

#include "search/identification.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "search/resulttable.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/filesizelimit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// The grid's header row as the spreadsheet gets it, in UTF-8.
// A file's header: the grid's without its padding, and the model's number beside its text.
const QByteArray HeaderCsv = QString::fromUtf8("序号,型号,型号代码,地址,波特率\r\n").toUtf8();

struct Search {
    FakePortFactory ports;
    FakePrompt prompt;
    MainWindow window{ports, prompt};

    FakeCommPort &port() { return static_cast<FakeCommPort &>(window.port()); }
    ResultsGrid &grid() { return *window.findChild<ResultsGrid *>(QStringLiteral("MSFlexGrid")); }

    Search() { window.findChild<QPushButton *>(QStringLiteral("Command_Open"))->click(); }

    void start() { window.findChild<QPushButton *>(QStringLiteral("Command_Type"))->click(); }
    // One tick, answered by a module with this reply.
    void answer(const QByteArray &reply)
    {
        window.onTick();
        port().deliver(reply);
        QTest::qWait(0);
    }
    void runToEnd()
    {
        auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer"));
        while (timer->isActive())
            window.onTick();
    }
};

} // namespace

class TestResultsExport : public QObject
{
    Q_OBJECT

private slots:
    void csvCells_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QStringList{"1", "QLIX- 2 1 1 7R", "1", "9600"} << QByteArray("1,QLIX- 2 1 1 7R,1,9600\r\n");
        QTest::newRow("comma") << QStringList{"QL,X- 2 1 1 7R"} << QByteArray("\"QL,X- 2 1 1 7R\"\r\n");
        QTest::newRow("quotes doubled") << QStringList{"Q\"L\"X- 2 1 1 7R", "2"}
                                        << QByteArray("\"Q\"\"L\"\"X- 2 1 1 7R\",2\r\n");
        QTest::newRow("line breaks") << QStringList{"a\nb", "c\rd"} << QByteArray("\"a\nb\",\"c\rd\"\r\n");
        // The grid's \xNN for a byte that is not printable is plain text to a spreadsheet.
        QTest::newRow("\\xNN text") << QStringList{"\\x00LIX\\x7F 2 1 1 7\\xC8"}
                                    << QByteArray("\\x00LIX\\x7F 2 1 1 7\\xC8\r\n");
        QTest::newRow("empty cells") << QStringList{"", "未搜索到设备！", ""}
                                     << QString::fromUtf8(",未搜索到设备！,\r\n").toUtf8();
    }

    void csvCells()
    {
        QFETCH(QStringList, cells);
        QFETCH(QByteArray, line);
        QCOMPARE(ResultTable::csv({cells}), line);
    }

    // A model text the line delivers that a spreadsheet would run: the file for spreadsheets
    // and the scanner's CSV (the same rows without the byte-order mark) show it as text.
    void formulasDefusedInTheFile_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("=") << "=cmd|' /C calc'!A0" << QByteArray("'=cmd|' /C calc'!A0");
        QTest::newRow("+") << "+1+1" << QByteArray("'+1+1");
        QTest::newRow("-") << "-2-3" << QByteArray("'-2-3");
        QTest::newRow("@") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << "\tX" << QByteArray("'\tX");
        QTest::newRow("comma quoted after") << "=1,2" << QByteArray("\"'=1,2\"");
        QTest::newRow("plain model") << "QLIX- 2 1 1 7R" << QByteArray("QLIX- 2 1 1 7R");
    }

    void formulasDefusedInTheFile()
    {
        QFETCH(QString, model);
        QFETCH(QByteArray, cell);
        const ResultTable::Rows rows{{QStringLiteral("1"), model, QStringLiteral("1"), QStringLiteral("9600")}};
        QCOMPARE(ResultTable::csvFile(rows), Bom + "1," + cell + ",1,9600\r\n");
        QCOMPARE(ResultTable::csv(rows), "1," + cell + ",1,9600\r\n");
    }

    void tabSeparatedRows()
    {
        const ResultTable::Rows rows = ResultTable::rows({{2117, "QLIX- 2 1 1 7R", 1, 9600}, {0, "QL,X- 2 9 7 4R", 12, 115200}});
        QCOMPARE(ResultTable::tabSeparated(rows),
                 QStringLiteral("序    号\t型    号\t地    址\t波 特 率\n1\tQLIX- 2 1 1 7R\t1\t9600\n2\tQL,X- 2 9 7 4R\t12\t115200\n"));
        QVERIFY(ResultTable::csvFile(ResultTable::fileRows({{2117, "QLIX- 2 1 1 7R", 1, 9600}})).startsWith(Bom + HeaderCsv));
    }

    // What a search listed, as the grid shows it: only the listed rows, not the running
    // numbers of the rows appended below nor the empty rows.
    void copiesAndExportsTheListedModules()
    {
        Search s;
        s.start();
        s.answer(searchReply(1, "QLIX-2117R", 0x18));
        s.answer(searchReply(2, "QL\"X,2\x01" "46R", 0x38));
        QCOMPARE(s.grid().rowCount(), ResultsGrid::DataRows + 2);
        QList<QAction *> menu = s.grid().actions();
        QCOMPARE(s.grid().contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(menu.size(), 2);
        QCOMPARE(menu.at(0)->text(), QStringLiteral("复制"));
        QCOMPARE(menu.at(1)->text(), QStringLiteral("导出 CSV…"));
        QVERIFY(menu.at(0)->isEnabled() && menu.at(1)->isEnabled());

        s.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        s.grid().setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&s.grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("序    号\t型    号\t地    址\t波 特 率\n"
                                "1\tQLIX- 2 1 1 7R\t1\t9600\n"
                                "2\tQL\"X, 2 \\x01 4 6R\t2\t115200\n"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("结果.csv"));
        s.grid().setSavePathChooser([&](QWidget *) { return path; });
        s.grid().exportAction()->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Bom + HeaderCsv + "1,QLIX- 2 1 1 7R,2117,1,9600\r\n2,\"QL\"\"X, 2 \\x01 4 6R\",,2,115200\r\n");
        QVERIFY(s.prompt.errors.isEmpty());
    }

    // The grid's "no module found" text and an empty grid have nothing to copy or export:
    // both are off, Ctrl+C leaves the clipboard alone and no file is asked for.
    void nothingListedNothingLeaves_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::newRow("empty grid") << false;
        QTest::newRow("no module found") << true;
    }

    void nothingListedNothingLeaves()
    {
        QFETCH(bool, searched);
        Search s;
        s.start();
        s.answer(searchReply(1, "QLIX-2117R", 0x18));
        QVERIFY(s.grid().copyAction()->isEnabled());
        s.start(); // a new search clears the grid
        if (searched) {
            s.runToEnd();
            QCOMPARE(s.grid().text(1, 1), QStringLiteral("未搜索到设备！"));
        }
        QVERIFY(!s.grid().copyAction()->isEnabled());
        QVERIFY(!s.grid().exportAction()->isEnabled());

        s.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        s.grid().setFocus();
        s.grid().setCurrentCell(0, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        QTest::keyClick(&s.grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
        bool asked = false;
        s.grid().setSavePathChooser([&](QWidget *) {
            asked = true;
            return QString();
        });
        s.grid().exportResults();
        QVERIFY(!asked);
    }

    void exportFailureIsReported()
    {
        Search s;
        s.start();
        s.answer(searchReply(1, "QLIX-2117R", 0x18));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no such folder/结果.csv"));
        s.grid().setSavePathChooser([&](QWidget *) { return path; });
        s.grid().exportAction()->trigger();
        QCOMPARE(s.prompt.errors.size(), 1);
        QVERIFY2(s.prompt.errors.first().contains(QStringLiteral("结果.csv")), qPrintable(s.prompt.errors.first()));
        QVERIFY(!QFile::exists(path));
    }

    // The disk refuses the bytes only when the buffer is flushed: one message, and the
    // earlier file is kept as it was.
    void exportOntoAFullDiskKeepsTheEarlierFile()
    {
        Search s;
        s.start();
        s.answer(searchReply(1, "QLIX-2117R", 0x18));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("结果.csv"));
        const QByteArray earlier("1,QLIX- 2 4 1 2R,6,9600\r\n");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        }
        s.grid().setSavePathChooser([&](QWidget *) { return path; });
        {
            const FileSizeLimit full;
            QVERIFY(full.active());
            s.grid().exportAction()->trigger();
        }
        QCOMPARE(s.prompt.errors.size(), 1);
        QCOMPARE(s.prompt.errors.first(),
                 QStringLiteral("无法保存 %1：%2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(EFBIG))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("结果.csv")});
    }
};

QTEST_MAIN(TestResultsExport)
#include "test_resultsexport.moc"
