// SPDX-License-Identifier: GPL-3.0-or-later
// The line view's entries in the main window: F9 over the modules the search listed, the
// port handed to the view and back, and the line file saved and opened.
#include "line/linefile.h"
#include "link/commport.h"
#include "link/networklines.h"
#include "link/serialportfactory.h"
#include "tests/e2e/busfixture.h"
#include "tests/lineview/linefixture.h"
#include "tests/support/fakecommport.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

QAction *menuEntry(const MainWindow &window, const QString &menu, const QString &text)
{
    for (QAction *top : window.findChild<QMenuBar *>(QStringLiteral("MenuBar"))->actions()) {
        if (top->text() != menu)
            continue;
        emit top->menu()->aboutToShow(); // the tools menu fills itself as it opens
        for (QAction *action : top->menu()->actions()) {
            if (action->text().startsWith(text))
                return action;
        }
    }
    return nullptr;
}

QAction *lineViewEntry(const MainWindow &window)
{
    return menuEntry(window, QStringLiteral("工具"), QStringLiteral("线路总览"));
}

// What a technician's line looks like on the bus: two modules found in this order.
void addLine(VirtualBus &bus)
{
    pinInputs(*bus.addModule(2412, 6, 9600));
    pinInputs(*bus.addModule(2117, 21, 9600));
}

bool searchControlsOn(BusFixture &f)
{
    return f.get<QGroupBox>("Frame1")->isEnabled() && f.get<QGroupBox>("Frame3")->isEnabled();
}

[[nodiscard]] bool viewCycles(LineView &view, int count)
{
    const int from = view.cycle().cycles();
    return QTest::qWaitFor([&] { return view.cycle().cycles() >= from + count; }, 20000);
}

} // namespace

class TestLineEntries : public QObject
{
    Q_OBJECT

private slots:
    void entries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("line view") << "工具" << "线路总览" << QKeySequence(Qt::Key_F9);
        QTest::newRow("save line") << "文件" << "保存线路…" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("open line") << "文件" << "打开线路…" << QKeySequence(Qt::CTRL | Qt::Key_O);
    }

    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, text);
        QFETCH(QKeySequence, key);
        BusFixture f;
        QAction *action = menuEntry(f.window, menu, text);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), key);
    }

    // The view takes the line from the main window and gives it back as it closes.
    void theViewHoldsTheLine()
    {
        BusFixture f;
        addLine(f.bus);
        QAction *entry = lineViewEntry(f.window);
        QVERIFY(!entry->isEnabled()); // nothing listed yet
        f.search();
        QVERIFY(entry->isEnabled());
        QVERIFY(f.window.port().portOpen());
        entry->trigger();
        LineView *view = f.window.lineView();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QVERIFY(!f.window.port().portOpen());
        QVERIFY(!searchControlsOn(f));
        QVERIFY(!f.button("Command_Test")->isEnabled());
        QVERIFY(!entry->isEnabled());
        emit f.grid()->rowActivated(1); // the grid's Enter opens no panel under the view
        QVERIFY(!f.window.openPanel());
        // The modules in the order found, on the port chosen.
        const LineDescription line = view->description();
        QCOMPARE(line.port, QStringLiteral("1"));
        QCOMPARE(line.modules.size(), 2);
        QCOMPARE(line.modules.at(0).address, 6);
        QCOMPARE(line.modules.at(1).address, 21);
        QVERIFY(viewCycles(*view, 2));
        QCOMPARE(view->findChild<QTableView *>()->model()->index(0, LineTableModel::FirstChannel).data().toString(),
                 QStringLiteral("Ch0\n01.0000V"));

        view->close();
        QTRY_VERIFY(!f.window.lineView());
        QVERIFY(searchControlsOn(f));
        QVERIFY(f.window.port().portOpen());
        QVERIFY(f.button("Command_Test")->isEnabled());
        QVERIFY(entry->isEnabled());
        QVERIFY(f.prompt.errors.isEmpty());
        // The search goes as before.
        f.search();
        QCOMPARE(f.listed().size(), 2);
    }

    // Saved with the names typed in the view; opened, it fills the grid without a search and
    // opens the view with those names.
    void savedAndOpened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cabinet.qlixline"));
        {
            BusFixture f;
            addLine(f.bus);
            f.search();
            lineViewEntry(f.window)->trigger();
            LineView *view = f.window.lineView();
            QAbstractItemModel *table = view->findChild<QTableView *>()->model();
            QVERIFY(table->setData(table->index(1, LineTableModel::NameColumn), QStringLiteral("Door contacts")));
            QVERIFY(table->setData(table->index(1, LineTableModel::FirstChannel + 3), QStringLiteral("Door 3")));
            f.prompt.savePathAnswer = path;
            menuEntry(f.window, QStringLiteral("文件"), QStringLiteral("保存线路…"))->trigger();
            QVERIFY(f.prompt.suggestedPaths.first().endsWith(QStringLiteral(".qlixline")));
            QVERIFY(f.prompt.errors.isEmpty());
        }
        QString error;
        const std::optional<LineDescription> saved = LineFile::read(path, error);
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(saved->modules.at(1).name, QStringLiteral("Door contacts"));
        QCOMPARE(saved->modules.at(1).shownChannelNames().at(3), QStringLiteral("Door 3"));
        QCOMPARE(saved->modules.at(0).settings, QStringList{QStringLiteral("0～5V")});

        BusFixture f;
        addLine(f.bus);
        f.prompt.openPathAnswer = path;
        menuEntry(f.window, QStringLiteral("文件"), QStringLiteral("打开线路…"))->trigger();
        const QList<BusFixture::Row> listed{{"1", "QLIX- 2 4 1 2R", "6", "9600"}, {"2", "QLIX- 2 1 1 7R", "21", "9600"}};
        QCOMPARE(f.listed(), listed);
        QVERIFY(f.get<QLineEdit>("Text_Addr")->text().isEmpty()); // no search asked anything
        LineView *view = f.window.lineView();
        QVERIFY(view);
        QCOMPARE(view->description(), *saved);
        QVERIFY(viewCycles(*view, 1));
        QVERIFY(f.prompt.errors.isEmpty());

        // Opened again over the view: the new view holds the line, the old has gone.
        menuEntry(f.window, QStringLiteral("文件"), QStringLiteral("打开线路…"))->trigger();
        QPointer<LineView> second = f.window.lineView();
        QVERIFY(second && second != view);
        QTRY_VERIFY(!f.window.findChildren<LineView *>().contains(view));
        QVERIFY(!searchControlsOn(f));
        QVERIFY(viewCycles(*second, 1));
        second->close();
        QTRY_VERIFY(searchControlsOn(f));
    }

    void portOfTheFile_data()
    {
        QTest::addColumn<QString>("port"); // as the file keeps it
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a number") << "3" << "COM3";
        QTest::newRow("the device of a number") << "fake5" << "COM5";
        QTest::newRow("a device none stands for") << "/dev/ttyUSB7" << "COM1";
    }

    // The main window's port box takes the file's port, and the view polls on it.
    void portOfTheFile()
    {
        QFETCH(QString, port);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.qlixline"));
        QVERIFY(!LineFile::save(path, {port, {LineFixture::module(2412, 6)}}));
        FakePortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        prompt.openPathAnswer = path;
        window.openLine();
        QVERIFY(window.lineView());
        QCOMPARE(window.chosenPort(), chosen);
        QCOMPARE(window.lineView()->cycle().port().commPort(), chosen.mid(3).toInt());
        QCOMPARE(window.lineView()->description().port, port);
    }

    void networkLineOfTheFile_data()
    {
        QTest::addColumn<QString>("port"); // as the file keeps it
        QTest::addColumn<QString>("url");  // what the number stands for, and what a save keeps
        QTest::newRow("raw serial server") << "tcp://127.0.0.1:1" << "tcp://127.0.0.1:1";
        QTest::newRow("gateway, port left out") << "MBTCP://127.0.0.1" << "mbtcp://127.0.0.1:502";
    }

    // A line behind Ethernet is given a port number of the run, as "网络端口…" gives it, and
    // the view polls on it; the line saved again keeps the URL, not the number.
    void networkLineOfTheFile()
    {
        QFETCH(QString, port);
        QFETCH(QString, url);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("remote.qlixline"));
        QVERIFY(!LineFile::save(path, {port, {LineFixture::module(2412, 6)}}));
        SerialPortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        NetworkLines lines({}, [&ports](int n, const QString &line) { ports.mapDevice(n, line); });
        window.offerNetworkPorts(lines);
        const int number = lines.firstFree();
        QVERIFY(number > 0);
        prompt.openPathAnswer = path;
        window.openLine();
        QVERIFY2(prompt.errors.isEmpty(), qPrintable(prompt.errors.join('\n')));
        QVERIFY(window.lineView());
        QCOMPARE(window.chosenPort(), QStringLiteral("COM%1").arg(number));
        QCOMPARE(ports.portDescriptions().at(number - 1), url);
        QCOMPARE(window.lineView()->cycle().port().commPort(), number);

        // Opened again, the line keeps its number.
        window.openLine();
        QCOMPARE(window.chosenPort(), QStringLiteral("COM%1").arg(number));
        window.lineView()->close();
        QTRY_VERIFY(!window.lineView());
        const QString saved = dir.filePath(QStringLiteral("saved.qlixline"));
        prompt.savePathAnswer = saved;
        menuEntry(window, QStringLiteral("文件"), QStringLiteral("保存线路…"))->trigger();
        QString error;
        const std::optional<LineDescription> line = LineFile::read(saved, error);
        QVERIFY2(line, qPrintable(error));
        QCOMPARE(line->port, url);
    }

    // A port written as a URL that names no line: one message, and the window as it was.
    void aBadUrlChangesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("remote.qlixline"));
        QVERIFY(!LineFile::save(path, {QStringLiteral("tcp://gateway"), {LineFixture::module(2412, 6)}}));
        SerialPortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        NetworkLines lines({}, [&ports](int n, const QString &line) { ports.mapDevice(n, line); });
        window.offerNetworkPorts(lines);
        const QStringList before = ports.portDescriptions();
        prompt.openPathAnswer = path;
        window.openLine();
        QCOMPARE(prompt.errors.size(), 1);
        QVERIFY2(prompt.errors.first().contains(QStringLiteral("tcp://gateway")), qPrintable(prompt.errors.first()));
        QVERIFY(!window.lineView());
        QCOMPARE(ports.portDescriptions(), before);
    }

    void aBadFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not a line file") << QByteArray("model,address\n2412,6\n");
        QTest::newRow("cut short") << QByteArray(R"({"version": 1, "port": "1", "modules": [{"model": "2412")");
    }

    void aBadFileChangesNothing()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.qlixline"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        BusFixture f;
        addLine(f.bus);
        f.search();
        const QList<BusFixture::Row> before = f.listed();
        f.prompt.openPathAnswer = path;
        f.window.openLine();
        QCOMPARE(f.prompt.errors.size(), 1);
        QVERIFY2(f.prompt.errors.first().contains(QStringLiteral("bad.qlixline")), qPrintable(f.prompt.errors.first()));
        QCOMPARE(f.listed(), before);
        QVERIFY(!f.window.lineView());
        QVERIFY(f.window.port().portOpen());
    }
};

QTEST_MAIN(TestLineEntries)
#include "test_lineentries.moc"
