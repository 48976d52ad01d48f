// SPDX-License-Identifier: GPL-3.0-or-later
// What a polling panel keeps of its readings when asked: the line status of its polls and
// a recording of its valid replies.

#include "tests/panels/layoutrules.h"
#include "tests/panels/openmodel.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/screens.h"

#include "trend/trendwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QString Toggle = QStringLiteral("Command_Get_Data");
// 0～5V: 0, 13107, 26214, 32768, 39321, 52428, 65535, 1.
const QByteArray Reply = QByteArray::fromHex("01 04 10 00 00 33 33 66 66 80 00 99 99 CC CC FF FF 00 01 4D F2");
const QByteArray Exception02 = QByteArray::fromHex("01 84 02 C2 C1");
const QColor Red(255, 0, 0);

QLabel *statusLine(const QWidget &panel)
{
    return panel.findChild<QLabel *>(QStringLiteral("Label_Status"));
}

QAction *entry(const QWidget &panel, const QString &text)
{
    for (QAction *action : panel.actions()) {
        if (action->text() == text || action->text().startsWith(text + QStringLiteral(" ("))
            || action->text().startsWith(text + QStringLiteral("：")))
            return action;
    }
    return nullptr;
}

void trigger(const QWidget &panel, const QString &text)
{
    QAction *action = entry(panel, text);
    QVERIFY2(action, qPrintable(text));
    action->trigger();
}

// One poll and what came back for it, the line then free for the next.
void pollAnswered(PanelBase &panel, FakeCommPort &port, const QByteArray &answer)
{
    tick(panel);
    settle();
    if (!answer.isEmpty())
        ::answer(port, answer);
    lineFree(panel);
}

QList<QStringList> csvRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {{QStringLiteral("no byte-order mark")}};
    bytes.remove(0, 3);
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(bytes);
    // Every row ends with CRLF: one cut short would have none.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString &line : lines.mid(0, lines.size() - 1))
        rows << line.split(QLatin1Char(','));
    if (!lines.last().isEmpty())
        rows << QStringList{QStringLiteral("cut short: ") + lines.last()};
    return rows;
}

// The cells after the two time columns, as the 2412 gives them for Reply.
QStringList replyCells(const QString &unit, const QStringList &shown, const QStringList &numbers)
{
    const QList<int> raw{0, 13107, 26214, 32768, 39321, 52428, 65535, 1};
    QStringList cells;
    for (int i = 0; i < raw.size(); ++i)
        cells << shown.at(i) << numbers.at(i) << unit << QString::number(raw.at(i));
    return cells;
}

const QStringList VoltsShown{"00.0000V", "01.0000V", "02.0000V", "02.5000V", "03.0000V", "04.0000V", "05.0000V",
                             "00.0001V"};
const QStringList VoltsNumbers{"0", "1", "2", "2.500038148", "3", "4", "5", "7.629510948e-05"};
const QStringList MilliAmpsShown{"00.0000mA", "04.0000mA", "08.0000mA", "10.0002mA", "12.0000mA", "16.0000mA",
                                 "20.0000mA", "00.0003mA"};
const QStringList MilliAmpsNumbers{"0", "4", "8", "10.00015259", "12", "16", "20", "0.0003051804379"};

} // namespace

class TestPanelReadings : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestClock::now = QDateTime(QDate(2026, 12, 25), QTime(10, 21, 7)); }

    void statusLineInFreeSpace_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("polls");
        for (const PanelModel &model : PanelModel::all())
            QTest::newRow(qPrintable(model.code)) << model.code << !model.readingToggle.isEmpty();
    }

    // Shown from the start as --status asks: in free space of every polling panel, clear of
    // every placed control, with room for its longest texts. The others offer nothing.
    void statusLineInFreeSpace()
    {
        QFETCH(QString, code);
        QFETCH(bool, polls);
        PanelFixture f;
        f.statusShown = true;
        PanelBase *panel = openModel(f, code);
        QLabel *line = statusLine(*panel);
        QCOMPARE(line != nullptr, polls);
        QCOMPARE(entry(*panel, QStringLiteral("显示通讯状态")) != nullptr, polls);
        QCOMPARE(entry(*panel, QStringLiteral("开始记录…")) != nullptr, polls);
        if (!polls)
            return;
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("尚未读取"));
        checkLayoutRules(*panel);
        for (const QString &text : {QStringLiteral("应答 999999 · 无应答 9999 · 错误 999 · 99.9 秒前"),
                                    QStringLiteral("无应答 9999.9 秒，读数为 23:59:59 的值")})
            QVERIFY2(line->fontMetrics().horizontalAdvance(text) <= line->width(),
                     qPrintable(QStringLiteral("%1: %2 > %3 at %4").arg(text).arg(line->fontMetrics().horizontalAdvance(text)).arg(line->width()).arg(line->x())));
        saveScreen(*panel, QStringLiteral("panel-%1-status").arg(code));
    }

    void statusOnlyWhenAsked()
    {
        PanelFixture f;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        QVERIFY(statusLine(*panel)->isHidden());
        trigger(*panel, QStringLiteral("显示通讯状态"));
        QVERIFY(statusLine(*panel)->isVisible());
        trigger(*panel, QStringLiteral("显示通讯状态"));
        QVERIFY(statusLine(*panel)->isHidden());
    }

    // Each poll counted once by what came back: a reply, nothing, an exception shorter than
    // the reply waited for, a reply whose CRC is wrong.
    void countsFollowTheReplies()
    {
        PanelFixture f;
        f.statusShown = true;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        click(*panel, Toggle);
        QByteArray corrupted = Reply;
        corrupted[5] = char(corrupted.at(5) ^ 0x01);
        for (const QByteArray &answer : {Reply, QByteArray(), Exception02, corrupted})
            pollAnswered(*panel, f.port(), answer);
        QCOMPARE(f.port().writes.size(), 4);
        QCOMPARE(statusLine(*panel)->text(), QStringLiteral("应答 1 · 无应答 1 · 错误 2 · 0.0 秒前"));
        const QString details = statusLine(*panel)->toolTip();
        for (const char *part : {"轮询 4", "CRC 错误 1", "长度错误 0", "异常 02 共 1 次"})
            QVERIFY2(details.contains(QString::fromUtf8(part)), qPrintable(details));

        // A new start counts from nothing.
        click(*panel, Toggle);
        QCOMPARE(statusLine(*panel)->text(), QStringLiteral("已停止 · 应答 1 · 无应答 1 · 错误 2"));
        click(*panel, Toggle);
        lineFree(*panel);
        pollAnswered(*panel, f.port(), Reply);
        QCOMPARE(statusLine(*panel)->text(), QStringLiteral("应答 1 · 无应答 0 · 错误 0 · 0.0 秒前"));
        saveScreen(*panel, QStringLiteral("panel-2412-status-reading"));
    }

    // A poll's reply that comes after a stop and a new start belongs to neither reading.
    void aLateReplyCountsInNoReading()
    {
        PanelFixture f;
        f.statusShown = true;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        click(*panel, Toggle);
        tick(*panel);
        settle();
        click(*panel, Toggle);
        click(*panel, Toggle);
        answer(f.port(), Reply);
        QCOMPARE(statusLine(*panel)->text(), QStringLiteral("应答 0 · 无应答 0 · 错误 0"));
        lineFree(*panel);
        pollAnswered(*panel, f.port(), Reply);
        QCOMPARE(statusLine(*panel)->text(), QStringLiteral("应答 1 · 无应答 0 · 错误 0 · 0.0 秒前"));
    }

    // Red, with the time of the readings on the panel, once nothing valid came for three
    // periods and at least a second; back at the next reply.
    void staleAfterSilenceAndBack()
    {
        PanelFixture f;
        f.statusShown = true;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        click(*panel, Toggle);
        pollAnswered(*panel, f.port(), Reply);
        QLabel *line = statusLine(*panel);
        TestClock::advance(900);
        pollAnswered(*panel, f.port(), {});
        QCOMPARE(line->text(), QStringLiteral("应答 1 · 无应答 1 · 错误 0 · 0.9 秒前"));
        QVERIFY(line->palette().color(QPalette::WindowText) != Red);
        TestClock::advance(700);
        pollAnswered(*panel, f.port(), {});
        QCOMPARE(line->text(), QStringLiteral("无应答 1.6 秒，读数为 10:21:07 的值"));
        QCOMPARE(line->palette().color(QPalette::WindowText), Red);
        saveScreen(*panel, QStringLiteral("panel-2412-status-stale"));
        TestClock::advance(100);
        pollAnswered(*panel, f.port(), Reply);
        QCOMPARE(line->text(), QStringLiteral("应答 2 · 无应答 2 · 错误 0 · 0.0 秒前"));
        QVERIFY(line->palette().color(QPalette::WindowText) != Red);
    }

    // The file offered lies in a folder that exists: the documents folder, else the home folder.
    void recordingSuggestsAnExistingFolder()
    {
        QTemporaryDir home;
        const QByteArray homeBefore = qgetenv("HOME");
        const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", homeBefore);
            configBefore.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", configBefore);
        });
        PanelFixture f;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        const QString file = QStringLiteral("QLIX2412-01-20261225-102107.csv");
        trigger(*panel, QStringLiteral("开始记录…")); // cancelled
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        trigger(*panel, QStringLiteral("开始记录…"));
        QCOMPARE(f.prompt.suggestedPaths,
                 (QStringList{QDir(home.path()).filePath(file), QDir(home.filePath(QStringLiteral("Documents"))).filePath(file)}));
    }

    // One row per valid reply, the unit in every row as the range box says at the time.
    void recordingRows()
    {
        QTemporaryDir dir;
        PanelFixture f;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        f.prompt.savePathAnswer = dir.filePath(QStringLiteral("readings.csv"));
        QVERIFY(statusLine(*panel)->isHidden());
        trigger(*panel, QStringLiteral("开始记录…"));
        // While it records, the panel says so where it is always seen, and names the file.
        QCOMPARE(entry(*panel, QStringLiteral("停止记录"))->text(), QStringLiteral("停止记录：readings.csv (Ctrl+R)"));
        QVERIFY(statusLine(*panel)->isVisible());
        QVERIFY(statusLine(*panel)->text().startsWith(QStringLiteral("● readings.csv · ")));
        QCOMPARE(panel->windowTitle(), QStringLiteral("QLIX2412RM(Modbus协议)"));
        click(*panel, Toggle);
        TestClock::advance(250);
        pollAnswered(*panel, f.port(), Reply);
        pollAnswered(*panel, f.port(), {}); // no row
        panel->findChild<QComboBox *>(QStringLiteral("Combo_Rang_Select"))->setCurrentText(QStringLiteral("4～20mA"));
        TestClock::advance(100);
        pollAnswered(*panel, f.port(), Reply);
        trigger(*panel, QStringLiteral("停止记录"));
        QVERIFY(statusLine(*panel)->isHidden()); // as the status entry says
        pollAnswered(*panel, f.port(), Reply); // after the stop: no row
        QVERIFY(entry(*panel, QStringLiteral("开始记录…")));

        const QList<QStringList> rows = csvRows(f.prompt.savePathAnswer);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).mid(0, 7), (QStringList{"时间", "日期时间", "秒", "Ch0 显示", "Ch0 数值", "Ch0 单位", "Ch0 原始值"}));
        QCOMPARE(rows.at(0).size(), 3 + 8 * 4);
        QCOMPARE(rows.at(0).last(), QStringLiteral("Ch7 原始值"));
        QVERIFY2(QRegularExpression(QStringLiteral("^2026-12-25T10:21:07\\.250[+-]\\d\\d:\\d\\d$")).match(rows.at(1).at(0)).hasMatch() ||
                     rows.at(1).at(0) == QStringLiteral("2026-12-25T10:21:07.250Z"),
                 qPrintable(rows.at(1).at(0)));
        QCOMPARE(rows.at(1).at(1), QStringLiteral("2026-12-25 10:21:07.250"));
        QCOMPARE(rows.at(1).at(2), QStringLiteral("0.250"));
        QCOMPARE(rows.at(2).at(2), QStringLiteral("0.350"));
        QCOMPARE(rows.at(1).mid(3), replyCells(QStringLiteral("V"), VoltsShown, VoltsNumbers));
        QCOMPARE(rows.at(2).mid(3), replyCells(QStringLiteral("mA"), MilliAmpsShown, MilliAmpsNumbers));
    }

    // A range the panel does not know leaves the boxes, the trend and the recording without
    // the reply, which still counts; the status line says why while it lasts.
    void unknownRangeSaysWhyAndRecordsNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("without the full-width tilde") << "0-5V";
        QTest::newRow("a code") << "21";
        QTest::newRow("an ASCII tilde") << "4~20mA";
    }

    void unknownRangeSaysWhyAndRecordsNothing()
    {
        QFETCH(QString, typed);
        QTemporaryDir dir;
        PanelFixture f;
        f.statusShown = true;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        f.prompt.savePathAnswer = dir.filePath(QStringLiteral("readings.csv"));
        trigger(*panel, QStringLiteral("开始记录…"));
        auto *range = panel->findChild<QComboBox *>(QStringLiteral("Combo_Rang_Select"));
        click(*panel, Toggle);
        range->setCurrentText(typed);
        pollAnswered(*panel, f.port(), Reply);
        QLabel *line = statusLine(*panel);
        QCOMPARE(line->text(), QStringLiteral("● readings.csv · 量程未知，读数未更新 · 应答 1"));
        QCOMPARE(line->palette().color(QPalette::WindowText), Red);
        QVERIFY(line->fontMetrics().horizontalAdvance(QStringLiteral("量程未知，读数未更新 · 应答 999999")) <= line->width());
        saveScreen(*panel, QStringLiteral("panel-2412-range-unknown"));

        range->setCurrentText(QStringLiteral("0～5V"));
        TestClock::advance(100);
        pollAnswered(*panel, f.port(), Reply);
        QCOMPARE(line->text(), QStringLiteral("● readings.csv · 应答 2 · 无应答 0 · 错误 0 · 0.0 秒前"));
        trigger(*panel, QStringLiteral("停止记录"));
        QCOMPARE(line->text(), QStringLiteral("应答 2 · 无应答 0 · 错误 0 · 0.0 秒前")); // no mark once it has stopped
        const QList<QStringList> rows = csvRows(f.prompt.savePathAnswer);
        QCOMPARE(rows.size(), 2); // the header and the reply read under a known range
        QCOMPARE(rows.at(1).mid(3), replyCells(QStringLiteral("V"), VoltsShown, VoltsNumbers));
    }

    // F11 opens the trend of the panel's channels as a window of its own; its lines hold the
    // numbers the boxes show, broken where a poll had no valid reply, a line per unit the
    // range gives; it goes with the panel.
    void trendOfTheReadings()
    {
        PanelFixture f;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        trigger(*panel, QStringLiteral("趋势"));
        QPointer<TrendWindow> trend;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *t = qobject_cast<TrendWindow *>(window))
                trend = t;
        }
        QVERIFY(trend);
        QVERIFY(trend->isVisible());
        QVERIFY(!trend->parentWidget());
        QCOMPARE(trend->windowTitle(), QStringLiteral("趋势 - QLIX2412RM(Modbus协议)"));
        click(*panel, Toggle);
        pollAnswered(*panel, f.port(), Reply);
        TestClock::advance(100);
        pollAnswered(*panel, f.port(), {});
        TestClock::advance(100);
        pollAnswered(*panel, f.port(), Reply);
        const TrendHistory &history = trend->history();
        QCOMPARE(history.seriesCount(), 8);
        QList<double> ch3;
        for (const TrendPoint &point : history.points(3))
            ch3 << point.value;
        QCOMPARE(ch3.size(), 3);
        QCOMPARE(ch3.at(0), 32768.0 / 65535 * 5000 / 1000);
        QVERIFY(std::isnan(ch3.at(1)));
        QCOMPARE(ch3.at(2), ch3.at(0));
        QCOMPARE(history.key(3), (TrendSeriesKey{QString(), QStringLiteral("Ch3"), QStringLiteral("V")}));
        QCOMPARE(trend->findChild<QLabel *>(QStringLiteral("Label_Status"))->text(),
                 QStringLiteral("应答 2 · 无应答 1 · 错误 0 · 0.0 秒前"));

        // The range switched to 4～20mA: the milliamps are series of their own beside the
        // volts, and the time of the change is kept.
        panel->findChild<QComboBox *>(QStringLiteral("Combo_Rang_Select"))->setCurrentText(QStringLiteral("4～20mA"));
        TestClock::advance(100);
        pollAnswered(*panel, f.port(), Reply);
        QCOMPARE(history.seriesCount(), 16);
        QCOMPARE(history.key(8 + 3), (TrendSeriesKey{QString(), QStringLiteral("Ch3"), QStringLiteral("mA")}));
        QCOMPARE(history.points(8 + 3).at(0).value, 32768.0 / 65535 * 20);
        QVERIFY(history.points(3).at(3).gap()); // the volts end where the milliamps begin
        QCOMPARE(history.unitChanges().size(), 1U);
        QCOMPARE(history.unitChanges().front(),
                 (UnitChange{TestClock::now.toMSecsSinceEpoch(), QString(), QStringLiteral("V"), QStringLiteral("mA")}));

        // Asked again, the same window comes forward.
        trigger(*panel, QStringLiteral("趋势"));
        QCOMPARE(QApplication::topLevelWidgets().count(trend.data()), 1);
        QPointer<PanelBase> closing = panel;
        click(*panel, QStringLiteral("Command_Exit"));
        finishClosing();
        QVERIFY(closing.isNull());
        QVERIFY(trend.isNull());
    }

    // A write that fails ends the recording with one message naming the file; the rows
    // before it stay whole.
    void failingWriteKeepsTheRowsBefore()
    {
        QTemporaryDir dir;
        PanelFixture f;
        PanelBase *panel = openModel(f, QStringLiteral("2412"));
        f.prompt.savePathAnswer = dir.filePath(QStringLiteral("full.csv"));
        trigger(*panel, QStringLiteral("开始记录…"));
        click(*panel, Toggle);
        pollAnswered(*panel, f.port(), Reply);
        {
            FileSizeLimit full;
            QVERIFY(full.active());
            pollAnswered(*panel, f.port(), Reply);
            pollAnswered(*panel, f.port(), Reply);
        }
        QCOMPARE(f.prompt.errors.size(), 1);
        QVERIFY2(f.prompt.errors.first().contains(QStringLiteral("full.csv")), qPrintable(f.prompt.errors.first()));
        QVERIFY(entry(*panel, QStringLiteral("开始记录…")));
        const QList<QStringList> rows = csvRows(f.prompt.savePathAnswer);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).mid(3), replyCells(QStringLiteral("V"), VoltsShown, VoltsNumbers));
    }
};

QTEST_MAIN(TestPanelReadings)
#include "test_panelreadings.moc"
