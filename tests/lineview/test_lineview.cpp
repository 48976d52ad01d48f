// SPDX-License-Identifier: GPL-3.0-or-later
// The line view against simulated modules: a row per module with its channels as its panel
// shows them, a module that never answers, the panel opened from the view and the cycle
// going on after it, the pace, the 2412's range, the names typed, the recording, the layout.

#include "facts/modulefacts.h"
#include "link/commport.h"
#include "tests/support/fakecommport.h"
#include "panels/frame/panelbase.h"
#include "tests/lineview/linefixture.h"
#include "trend/trendwindow.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QColor Red(255, 0, 0);

int rowOf(int model)
{
    for (int row = 0; row < pinnedLine().size(); ++row) {
        if (pinnedLine().at(row).model == model)
            return row;
    }
    return -1;
}

QAction *entry(const QWidget &window, const QString &text)
{
    for (QAction *action : window.actions()) {
        if (action->text().startsWith(text))
            return action;
    }
    return nullptr;
}

} // namespace

class TestLineView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    void rowsOfEveryModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("shown"); // the channel's name over its reading
        QTest::newRow("2117 on") << 2117 << 0 << "DI0\n1";
        QTest::newRow("2117 off") << 2117 << 1 << "DI1\n0";
        QTest::newRow("2117 last") << 2117 << 15 << "DI15\n1";
        QTest::newRow("2371 off") << 2371 << 0 << "DI0\n0";
        QTest::newRow("2371 on") << 2371 << 7 << "DI7\n1";
        QTest::newRow("2412 on its first listed range") << 2412 << 0 << "Ch0\n01.0000V";
        QTest::newRow("2418 on the range it says") << 2418 << 0 << "通道0\n02.0000V";
        QTest::newRow("2424") << 2424 << 0 << "通道0\n025.3℃";
        QTest::newRow("2424 open thermocouple") << 2424 << 7 << "通道7\n8888.8℃";
        QTest::newRow("2424 cold junction") << 2424 << 8 << "冷端\n024.5℃";
        QTest::newRow("2427 above zero") << 2427 << 0 << "Ch0\n+025.3 ℃";
        QTest::newRow("2427 below zero") << 2427 << 1 << "Ch1\n-012.3 ℃";
        QTest::newRow("2961") << 2961 << 3 << "Ch3\n1.0000 KHz";
        QTest::newRow("2974") << 2974 << 0 << "第0通道\n00100";
    }

    void rowsOfEveryModel()
    {
        QFETCH(int, model);
        QFETCH(int, channel);
        QFETCH(QString, shown);
        LineFixture f;
        f.openPinned();
        QVERIFY(f.cycles(2)); // the 2418's and the 2424's settings first, then their polls
        const int row = rowOf(model);
        QCOMPARE(f.text(row, LineTableModel::ModelColumn), QStringLiteral("QLIX-%1R").arg(model));
        QCOMPARE(f.text(row, LineTableModel::AddressColumn), QString::number(pinnedLine().at(row).address));
        QCOMPARE(f.text(row, LineTableModel::RateColumn), QStringLiteral("9600"));
        QCOMPARE(f.text(row, LineTableModel::NameColumn), QStringLiteral("QLIX-%1R，地址 %2").arg(model).arg(row + 1));
        QCOMPARE(f.channel(row, channel), shown);
        QVERIFY2(f.text(row, LineTableModel::StatusColumn).startsWith(QStringLiteral("应答 ")),
                 qPrintable(f.text(row, LineTableModel::StatusColumn)));
        QVERIFY(f.prompt.errors.isEmpty());
    }

    // Modules at two rates are polled in a group per rate, and each keeps its row.
    void ratesKeepTheirRows()
    {
        LineFixture f;
        pinInputs(*f.bus.addModule(2412, 3, 9600));
        pinInputs(*f.bus.addModule(2117, 1, 19200));
        pinInputs(*f.bus.addModule(2427, 6, 9600));
        f.open({LineFixture::module(2412, 3), LineFixture::module(2117, 1, 19200), LineFixture::module(2427, 6)});
        QVERIFY(f.cycles(2));
        QCOMPARE(f.view->cycle().rateGroups(), 2);
        QCOMPARE(f.text(1, LineTableModel::RateColumn), QStringLiteral("19200"));
        QCOMPARE(f.channel(0, 0), QStringLiteral("Ch0\n01.0000V"));
        QCOMPARE(f.channel(1, 0), QStringLiteral("DI0\n1"));
        QCOMPARE(f.channel(2, 1), QStringLiteral("Ch1\n-012.3 ℃"));
        QVERIFY(f.prompt.errors.isEmpty());
    }

    void aFailedPortIsRetried_data()
    {
        QTest::addColumn<LineKind>("kind");
        QTest::addColumn<bool>("whileRunning"); // failed under way, or refused from the start
        QTest::newRow("serial, refused") << LineKind::Serial << false;
        QTest::newRow("serial, unplugged") << LineKind::Serial << true;
        QTest::newRow("serial server, refused") << LineKind::Tcp << false;
        QTest::newRow("serial server, lost") << LineKind::Tcp << true;
    }

    // A port that fails is told once and opened again every 3 s, the status line saying so;
    // once it opens (a network line: once a request has gone to it) the view goes on.
    void aFailedPortIsRetried()
    {
        QFETCH(LineKind, kind);
        QFETCH(bool, whileRunning);
        FakePortFactory ports;
        ports.line = kind;
        if (!whileRunning)
            ports.refuseOpen = QStringLiteral("没有这个端口");
        FakePrompt prompt;
        LineView view({ports, prompt, 1, &PanelTable::create, false, &TestClock::read},
                      {QStringLiteral("1"), {LineFixture::module(2412, 3), LineFixture::module(2117, 1)}});
        view.show();
        FakeCommPort &port = *ports.last();
        if (whileRunning) {
            QTRY_VERIFY(!port.writes.isEmpty());
            port.refuseOpen = QStringLiteral("没有这个端口");
            port.unplug(QStringLiteral("没有这个端口"));
            settle(); // what the port still had to tell of the frames before
        }
        QTRY_COMPARE(prompt.errors.size(), 1);
        QVERIFY2(prompt.errors.first().contains(QStringLiteral("没有这个端口；每 3 秒重试打开")),
                 qPrintable(prompt.errors.first()));
        auto *retry = view.findChild<QTimer *>(QStringLiteral("ReopenTimer"));
        QVERIFY(retry->isActive());
        auto *status = view.findChild<QLabel *>(QStringLiteral("Label_Line"));
        QCOMPARE(status->text(), QStringLiteral("端口故障，每 3 秒重试"));
        QCOMPARE(view.findChild<QPushButton *>(QStringLiteral("Command_Pause"))->text(), QStringLiteral("暂停"));

        // Still refused: nothing said, nothing sent, tried again later.
        const qsizetype sent = port.writes.size();
        QMetaObject::invokeMethod(retry, "timeout");
        settle();
        QCOMPARE(prompt.errors.size(), 1);
        QCOMPARE(port.writes.size(), sent);
        QVERIFY(retry->isActive());

        port.refuseOpen.clear();
        QMetaObject::invokeMethod(retry, "timeout");
        QTRY_VERIFY(port.writes.size() >= sent + 2); // both modules asked
        QVERIFY(!retry->isActive());
        QVERIFY2(status->text().startsWith(QStringLiteral("第 ")), qPrintable(status->text()));
        QCOMPARE(prompt.errors.size(), 1);
    }

    // Paused by the user, a failed port is left alone until continued.
    void pausedWhileRetrying()
    {
        FakePortFactory ports;
        ports.refuseOpen = QStringLiteral("没有这个端口");
        FakePrompt prompt;
        LineView view({ports, prompt, 1, &PanelTable::create, false, &TestClock::read},
                      {QStringLiteral("1"), {LineFixture::module(2412, 3)}});
        view.show();
        QTRY_COMPARE(prompt.errors.size(), 1);
        auto *retry = view.findChild<QTimer *>(QStringLiteral("ReopenTimer"));
        auto *pause = view.findChild<QPushButton *>(QStringLiteral("Command_Pause"));
        pause->click();
        QVERIFY(!retry->isActive());
        QCOMPARE(pause->text(), QStringLiteral("继续"));
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("Label_Line"))->text(), QStringLiteral("已暂停"));
        // Continued while still refused: told again, and retried.
        pause->click();
        QTRY_COMPARE(prompt.errors.size(), 2);
        QVERIFY(retry->isActive());
        ports.last()->refuseOpen.clear();
        QMetaObject::invokeMethod(retry, "timeout");
        QTRY_VERIFY(!ports.last()->writes.isEmpty());
    }

    // Output modules take no line time and read nothing; their cells stay empty.
    void outputModules()
    {
        LineFixture f;
        f.openPinned({LineFixture::module(2238, 10), LineFixture::module(2239, 11), LineFixture::module(2246, 12)});
        QVERIFY(f.cycles(2));
        for (int row : {8, 9, 10, 11}) {
            QCOMPARE(f.text(row, LineTableModel::StatusColumn), QStringLiteral("输出模块"));
            QCOMPARE(f.channel(row, 0), QString());
            QVERIFY(!(f.model().flags(f.model().index(row, LineTableModel::FirstChannel)) & Qt::ItemIsUserCheckable));
        }
        // The settings the 2418 said are each channel's own, shown beside its reading.
        const QString range = ModuleFacts::ranges2418().textOf(*f.bus.moduleOfModel(2418)->holdingRegister(16)).value();
        QCOMPARE(f.model().index(rowOf(2418), LineTableModel::FirstChannel).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("量程：%1\n单位：V").arg(range));
    }

    // A module that never answers is marked in red, says it has no readings, and the rest
    // go on reading.
    void aDeadModuleIsMarked()
    {
        LineFixture f;
        f.openPinned({LineFixture::module(2412, 40)});
        const int dead = int(pinnedLine().size());
        QVERIFY(f.cycles(1));
        TestClock::advance(10'000);
        QVERIFY(f.cycles(1)); // the live modules answer at the new time
        f.bus.moduleOfModel(2412)->setInputRegister(0, 26214);
        QVERIFY(f.cycles(1));
        f.view->refresh();
        const QModelIndex status = f.model().index(dead, LineTableModel::StatusColumn);
        QVERIFY2(status.data().toString().startsWith(QStringLiteral("无应答 ")), qPrintable(status.data().toString()));
        QVERIFY2(status.data().toString().endsWith(QStringLiteral("尚无读数")), qPrintable(status.data().toString()));
        QCOMPARE(status.data(Qt::ForegroundRole).value<QBrush>().color(), Red);
        QCOMPARE(f.channel(dead, 0), QStringLiteral("Ch0\n"));
        const QModelIndex live = f.model().index(rowOf(2412), LineTableModel::StatusColumn);
        QVERIFY2(live.data().toString().startsWith(QStringLiteral("应答 ")), qPrintable(live.data().toString()));
        QVERIFY(!live.data(Qt::ForegroundRole).isValid());
        QCOMPARE(f.channel(rowOf(2412), 0), QStringLiteral("Ch0\n02.0000V"));
        QVERIFY(f.prompt.errors.isEmpty());
    }

    // A module falling silent turns red, its readings grey with the time of the last.
    void aModuleFallingSilent()
    {
        LineFixture f;
        f.openPinned();
        QVERIFY(f.cycles(2));
        const int row = rowOf(2427);
        f.bus.moduleOfModel(2427)->setPowered(false);
        QVERIFY(f.cycles(1));
        TestClock::advance(5000);
        QVERIFY(f.cycles(1));
        f.view->refresh();
        const QModelIndex status = f.model().index(row, LineTableModel::StatusColumn);
        QVERIFY2(status.data().toString().contains(QStringLiteral("，读数为 ")), qPrintable(status.data().toString()));
        QCOMPARE(status.data(Qt::ForegroundRole).value<QBrush>().color(), Red);
        QCOMPARE(f.channel(row, 0), QStringLiteral("Ch0\n+025.3 ℃"));
        QVERIFY(f.model().index(row, LineTableModel::FirstChannel).data(Qt::ForegroundRole).isValid());
    }

    // Behind a server that sets the rate, a module at another rate says so on its row, and
    // the port stays at the server's rate.
    void aRateTheServerDoesNotRun()
    {
        FakePortFactory ports;
        ports.line = LineKind::Tcp;
        FakePrompt prompt;
        const QList<LineModule> modules{LineFixture::module(2961, 1), LineFixture::module(2961, 2, 19200)};
        QPointer<LineView> view =
            new LineView({ports, prompt, 1, &PanelTable::create, false, &TestClock::read, 9600}, {QStringLiteral("1"), modules});
        const auto cleanup = qScopeGuard([&] { delete view.data(); });
        view->show();
        const QModelIndex status = view->findChild<QTableView *>()->model()->index(1, LineTableModel::StatusColumn);
        QTRY_COMPARE(status.data().toString(), QStringLiteral("波特率 19200 与服务器的 9600 不同，无法访问"));
        QCOMPARE(status.data(Qt::ForegroundRole).value<QBrush>().color(), Red);
        QVERIFY(status.data(Qt::ToolTipRole).toString().contains(QStringLiteral("服务器设定")));
        QCOMPARE(ports.last()->baudRate(), 9600);
        QVERIFY(ports.last()->portOpen());
        view->refresh();
        QVERIFY(saveScreen(*view, QStringLiteral("line-view-fixed-rate")));
    }

    void panelFromTheView_data()
    {
        QTest::addColumn<bool>("byKey"); // Enter on the cell, or a double click on it
        QTest::newRow("double click") << false;
        QTest::newRow("Enter") << true;
    }

    // The panel takes the port while the cycle waits, reads the module itself, and the cycle
    // goes on once it has closed.
    void panelFromTheView()
    {
        QFETCH(bool, byKey);
        LineFixture f;
        f.openPinned();
        QVERIFY(f.cycles(1));
        QTableView &table = f.table();
        const QModelIndex cell = f.model().index(rowOf(2412), LineTableModel::AddressColumn);
        table.setCurrentIndex(cell);
        if (byKey) {
            table.setFocus();
            QTest::keyClick(&table, Qt::Key_Return);
        } else {
            QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(cell).center());
        }
        QTRY_VERIFY(f.view->openPanel());
        PanelBase *panel = f.view->openPanel();
        QCOMPARE(panel->model().code, QStringLiteral("2412"));
        QVERIFY(f.view->cycle().isPaused());
        QVERIFY(!f.view->cycle().port().portOpen());
        const int cycles = f.view->cycle().cycles();
        QVERIFY(f.view->findChild<QLabel *>(QStringLiteral("Label_Line"))->text().contains(QStringLiteral("面板")));

        panel->findChild<QPushButton *>(QStringLiteral("Command_Get_Data"))->click();
        auto *box = panel->findChild<QLineEdit *>(QStringLiteral("Text_Ch0"));
        QTRY_COMPARE(box->text(), QStringLiteral("01.0000V"));
        QCOMPARE(f.view->cycle().cycles(), cycles); // nothing of the view's on the line meanwhile
        panel->close();
        QVERIFY(f.cycles(1));
        QVERIFY(f.view->cycle().running());
        QVERIFY(!f.view->openPanel());
        QVERIFY(f.prompt.errors.isEmpty());
    }

    // "暂停" frees the port; a panel opened meanwhile leaves the view paused; "继续" goes on.
    void pausedByHand()
    {
        LineFixture f;
        f.openPinned();
        QVERIFY(f.cycles(1));
        auto *pause = f.view->findChild<QPushButton *>(QStringLiteral("Command_Pause"));
        pause->click();
        QTRY_VERIFY(f.view->cycle().isPaused());
        QVERIFY(!f.view->cycle().port().portOpen());
        QCOMPARE(pause->text(), QStringLiteral("继续"));
        QCOMPARE(f.view->findChild<QLabel *>(QStringLiteral("Label_Line"))->text(), QStringLiteral("已暂停"));
        QVERIFY(f.text(0, LineTableModel::StatusColumn).startsWith(QStringLiteral("已停止 · ")));

        f.view->openPanelOf(rowOf(2117));
        QVERIFY(f.view->openPanel());
        f.view->openPanel()->close();
        QVERIFY(!f.view->openPanel());
        QVERIFY(f.view->cycle().isPaused());

        const int cycles = f.view->cycle().cycles();
        pause->click();
        QCOMPARE(pause->text(), QStringLiteral("暂停"));
        QVERIFY(f.cycles(1));
        QVERIFY(f.view->cycle().cycles() > cycles);
        QVERIFY(f.prompt.errors.isEmpty());
    }

    // An output module's panel opens as any other; a dead module's too.
    void panelOfAnOutputModule()
    {
        LineFixture f;
        f.openPinned();
        QVERIFY(f.cycles(1));
        f.view->openPanelOf(rowOf(2533));
        QTRY_VERIFY(f.view->openPanel());
        QCOMPARE(f.view->openPanel()->model().code, QStringLiteral("2533"));
        f.view->openPanel()->close();
        QVERIFY(f.cycles(1));
    }

    void pace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("refused"); // how the message starts
        QTest::newRow("longer than the line needs") << "5000" << true << "";
        QTest::newRow("shorter than the line allows") << "1" << false << "周期 1 ms 短于线路允许的最短周期 ";
        QTest::newRow("not a number") << "fast" << false << "周期“fast”无效";
        QTest::newRow("zero") << "0" << false << "周期“0”无效";
    }

    void pace()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, refused);
        LineFixture f;
        f.openPinned();
        auto *box = f.view->findChild<QComboBox *>(QStringLiteral("Combo_Pace"));
        QCOMPARE(box->currentText(), QStringLiteral("尽快"));
        QCOMPARE(f.view->cycle().period(), LineCycle::BackToBack);
        box->setCurrentText(typed);
        f.view->takePace();
        if (taken) {
            QCOMPARE(f.view->cycle().period(), std::chrono::milliseconds(typed.toInt()));
            QCOMPARE(box->currentText(), typed);
            QVERIFY(f.prompt.errors.isEmpty());
            box->setCurrentText(QStringLiteral("尽快"));
            f.view->takePace();
            QCOMPARE(f.view->cycle().period(), LineCycle::BackToBack);
            return;
        }
        QCOMPARE(f.prompt.errors.size(), 1);
        QVERIFY2(f.prompt.errors.first().startsWith(refused), qPrintable(f.prompt.errors.first()));
        // The shortest period allowed is named, and the pace stays as it was.
        if (typed == QStringLiteral("1"))
            QVERIFY(f.prompt.errors.first().endsWith(QStringLiteral("%1 ms").arg(f.view->cycle().shortestPeriod().count())));
        QCOMPARE(box->currentText(), QStringLiteral("尽快"));
        QCOMPARE(f.view->cycle().period(), LineCycle::BackToBack);
    }

    // The 2412's range is the view's setting of that module, read from the next reply on.
    void rangeOf2412()
    {
        LineFixture f;
        f.openPinned();
        QVERIFY(f.cycles(1));
        const QModelIndex setting = f.model().index(rowOf(2412), LineTableModel::SettingColumn);
        QCOMPARE(setting.data().toString(), ModuleFacts::rangeList2412().first());
        QVERIFY(f.model().setData(setting, QStringLiteral("±10V")));
        QVERIFY(f.cycles(2));
        QCOMPARE(f.channel(rowOf(2412), 0), QStringLiteral("Ch0\n-06.0000V"));
        // A text that names no range shows nothing new, as the panel's box.
        QVERIFY(f.model().setData(setting, QStringLiteral("±11V")));
        f.bus.moduleOfModel(2412)->setInputRegister(0, 0);
        QVERIFY(f.cycles(2));
        QCOMPARE(f.channel(rowOf(2412), 0), QStringLiteral("Ch0\n-06.0000V"));
        QCOMPARE(f.view->description().modules.at(rowOf(2412)).settings, QStringList{QStringLiteral("±11V")});
    }

    // Typed names stand in the cells and in the line as the view describes it; an empty
    // channel name gives the model's back.
    void namesTyped()
    {
        LineFixture f;
        f.openPinned();
        QVERIFY(f.cycles(2));
        const int row = rowOf(2424);
        QTableView &table = f.table();
        table.setCurrentIndex(f.model().index(row, LineTableModel::NameColumn));
        QTest::keyClicks(&table, QStringLiteral("K"));
        auto *editor = table.findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("iln"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(f.text(row, LineTableModel::NameColumn), QStringLiteral("Kiln"));
        QVERIFY(!f.view->openPanel()); // the Return ended the typing, it opened nothing
        QVERIFY(f.model().setData(f.model().index(row, LineTableModel::FirstChannel + 8), QStringLiteral("Room")));
        QCOMPARE(f.channel(row, 8), QStringLiteral("Room\n024.5℃"));
        const LineModule described = f.view->description().modules.at(row);
        QCOMPARE(described.name, QStringLiteral("Kiln"));
        QCOMPARE(described.shownChannelNames().at(8), QStringLiteral("Room"));
        QCOMPARE(described.settings.size(), 8); // the types the module said
        QVERIFY(f.model().setData(f.model().index(row, LineTableModel::FirstChannel + 8), QString()));
        QCOMPARE(f.channel(row, 8), QStringLiteral("冷端\n024.5℃"));
    }

    // The whole line in one file, one row per channel of every valid reply, flushed per
    // cycle; a file that cannot be written ends it with one message.
    void recording()
    {
        QTemporaryDir dir;
        LineFixture f;
        f.openPinned();
        f.prompt.savePathAnswer = dir.filePath(QStringLiteral("line.csv"));
        QAction *record = entry(*f.view, QStringLiteral("开始记录…"));
        QVERIFY(record);
        QCOMPARE(record->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        record->trigger();
        QVERIFY(f.prompt.suggestedPaths.first().endsWith(QStringLiteral(".csv")));
        QVERIFY(f.cycles(3));
        QVERIFY(record->text().startsWith(QStringLiteral("停止记录：line.csv")));
        record->trigger();
        QFile file(f.prompt.savePathAnswer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // A row per channel: more than a whole cycle's.
        const int channels = 16 + 8 + 8 + 8 + 9 + 8 + 7 + 9;
        QVERIFY2(lines.size() > channels, qPrintable(QString::number(lines.size())));
        QVERIFY(lines.at(1).contains(QStringLiteral(",2117,1,9600,DI0,")));
        QVERIFY(f.prompt.errors.isEmpty());

        f.prompt.savePathAnswer = QStringLiteral("/dev/full");
        record->trigger();
        QTRY_COMPARE(f.prompt.errors.size(), 1);
        QVERIFY2(f.prompt.errors.first().contains(QStringLiteral("/dev/full")), qPrintable(f.prompt.errors.first()));
        QVERIFY(f.cycles(2));
        QCOMPARE(f.prompt.errors.size(), 1);
        QVERIFY(record->text().startsWith(QStringLiteral("开始记录…")));
    }

    // One trend of the channels ticked, from any modules, each unit a series of its own; a
    // channel ticked while it is open joins it, one unticked stops there.
    void trendOfTheTicked()
    {
        LineFixture f;
        f.openPinned();
        QAction *trend = entry(*f.view, QStringLiteral("趋势"));
        QVERIFY(trend);
        QCOMPARE(trend->shortcut(), QKeySequence(Qt::Key_F11));
        trend->trigger();
        QCOMPARE(f.prompt.errors.size(), 1); // nothing ticked: it says how
        QVERIFY(!f.view->trend());

        const auto tick = [&](int model, int channel, bool on) {
            const QModelIndex cell = f.model().index(rowOf(model), LineTableModel::FirstChannel + channel);
            QVERIFY(f.model().setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
        };
        tick(2412, 0, true);
        tick(2424, 8, true);
        trend->trigger();
        QVERIFY(f.view->trend());
        QVERIFY(f.cycles(3));
        tick(2117, 0, true);
        tick(2424, 8, false);
        QVERIFY(f.cycles(2));
        const TrendHistory &history = f.view->trend()->history();
        QList<TrendSeriesKey> keys;
        for (qsizetype n = 0; n < history.seriesCount(); ++n)
            keys << history.key(n);
        const QList<TrendSeriesKey> expected{{"QLIX-2412R，地址 3", "Ch0", "V"},
                                             {"QLIX-2424R，地址 5", "冷端", "℃"},
                                             {"QLIX-2117R，地址 1", "DI0", ""}};
        QCOMPARE(keys, expected);
        QCOMPARE(history.points(0).at(0).value, 1.0);
        QCOMPARE(history.points(1).at(0).value, 24.5);
        QVERIFY(history.digital(2));
        // The cold junction's line ends where it was unticked; the others go on.
        const qsizetype coldPoints = history.points(1).size();
        const qsizetype voltPoints = history.points(0).size();
        QVERIFY(f.cycles(2));
        QCOMPARE(history.points(1).size(), coldPoints);
        QVERIFY(history.points(0).size() > voltPoints);
        QCOMPARE(f.prompt.errors.size(), 1);
        for (int second = 0; second < 10; ++second) { // lines long enough to be seen
            TestClock::advance(1000);
            QVERIFY(f.cycles(1));
        }
        QVERIFY(saveScreen(*f.view->trend(), QStringLiteral("line-view-trend")));
    }

    // Texts fit their columns as readings, names and statuses come, and the window keeps
    // the layout rules.
    void fitsItsTexts()
    {
        LineFixture f;
        QVERIFY(f.openEveryKindOfRow());
        f.checkFitAndSave(QStringLiteral("line-view"));
    }
};

QTEST_MAIN(TestLineView)
#include "test_lineview.moc"
