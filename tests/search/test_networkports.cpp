// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and lines behind Ethernet: "文件 > 网络端口…" gives a port number a line
// for the run, and a search on a line whose server fixes the rate searches that rate only,
// saying so.

#include "link/commport.h"
#include "link/networklines.h"
#include "link/serialportfactory.h"
#include "search/mainwindow.h"
#include "search/networkportdialog.h"
#include "search/searchrun.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/screens.h"
#include "tests/support/searchdrive.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Drives the main window as a user does: it adds a numbered line from the File menu's dialog, then
// searches on lines of four kinds. Each test builds its own port factory, prompt and window;
// NetworkLines sits between dialog and factory and hands a chosen number and URL to a callback,
// which a test ignores, records or forwards to mapDevice(). The search tests set the line's kind
// before opening the port and read the rates from passStarted. LineKind is declared as a metatype
// so that it can travel through the test data table.
Q_DECLARE_METATYPE(LineKind)

namespace {

// Needs offerNetworkPorts() first, because the action is used unchecked. The search takes the
// first dialog among the window's children, so an earlier one has to be gone before the next is
// opened. The result is null if triggering the action made no dialog.
NetworkPortDialog *openDialog(MainWindow &window)
{
    window.findChild<QAction *>(QStringLiteral("menuNetworkPort"))->trigger();
    return window.findChild<NetworkPortDialog *>();
}

// Finds OK by its standard role rather than its text, so the button's wording or language does not
// matter.
void pressOk(NetworkPortDialog &dialog)
{
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row.
class TestNetworkPorts : public QObject
{
    Q_OBJECT

private slots:
    void entryOnlyWhereLinesCanBeAdded()
    {
        FakePortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("menuNetworkPort")));
        // The callback can stay empty: this test looks only at the menu and adds no line.
        NetworkLines lines({}, [](int, const QString &) {});
        window.offerNetworkPorts(lines);
        auto *file = window.findChild<QMenuBar *>(QStringLiteral("MenuBar"))->actions().first()->menu();
        // The entry has to come first in the first menu, above what was there before.
        QCOMPARE(file->actions().first()->objectName(), QStringLiteral("menuNetworkPort"));
        QCOMPARE(file->actions().first()->text(), QStringLiteral("网络端口…"));
    }

    // The second column is only a part of the message, since the test looks for it with
    // contains().
    void badUrlIsSaidAndKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("no port") << "tcp://10.0.0.7" << "缺少端口号";
        QTest::newRow("a device path") << "/dev/ttyUSB0" << "缺少“://”";
        QTest::newRow("unknown kind") << "telnet://10.0.0.7:23" << "不认识的类型";
    }

    void badUrlIsSaidAndKept()
    {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        SerialPortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        QList<std::pair<int, QString>> mapped;
        // Records what would have been mapped, so an empty list at the end shows that the refused
        // URL went no further than the dialog.
        NetworkLines lines({}, [&](int n, const QString &url) { mapped.append({n, url}); });
        window.offerNetworkPorts(lines);
        window.show();
        NetworkPortDialog *dialog = openDialog(window);
        QVERIFY(dialog);
        // The box counts from COM1 at index 0, so index 4 is port 5.
        dialog->findChild<QComboBox *>(QStringLiteral("portNumberBox"))->setCurrentIndex(4);
        auto *url = dialog->findChild<QLineEdit *>(QStringLiteral("urlEdit"));
        QTest::keyClicks(url, typed);
        pressOk(*dialog);
        // OK with a bad URL must leave the dialog open, so that the user can correct the text.
        QVERIFY(dialog->isVisible());
        const auto *problem = dialog->findChild<QLabel *>(QStringLiteral("urlProblem"));
        QVERIFY2(problem->text().contains(said), qPrintable(problem->text()));
        // Nothing typed or chosen is lost, nothing was added.
        QCOMPARE(url->text(), typed);
        QCOMPARE(dialog->portNumber(), 5);
        QVERIFY(mapped.isEmpty());
        saveScreen(*dialog, QStringLiteral("network-port-bad-url"));
        // Typing again takes the message away.
        QTest::keyClick(url, Qt::Key_Backspace);
        QVERIFY(problem->text().isEmpty());
    }

    void lineIsAddedForTheRun()
    {
        SerialPortFactory ports;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        // Forwards the new line to the real factory, so the window's port list and the
        // descriptions below come from the same mapping.
        NetworkLines lines({}, [&ports](int n, const QString &url) { ports.mapDevice(n, url); });
        window.offerNetworkPorts(lines);
        window.show();
        NetworkPortDialog *dialog = openDialog(window);
        dialog->findChild<QComboBox *>(QStringLiteral("portNumberBox"))->setCurrentIndex(6);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("urlEdit")), QStringLiteral(" MBTCP://plc-7/ "));
        pressOk(*dialog);
        // Waits with the event loop running until the closed dialog is gone; otherwise
        // openDialog() below could find the old one.
        QTRY_VERIFY(!window.findChild<NetworkPortDialog *>());

        // COM7 stands for the gateway, in the URL's one spelling, shown as a device is.
        auto *box = window.findChild<QComboBox *>(QStringLiteral("Combo_Comm"));
        QCOMPARE(box->currentText(), QStringLiteral("COM7"));
        QCOMPARE(window.portNumber(), 7);
        QCOMPARE(box->itemData(6, Qt::ToolTipRole).toString(), QStringLiteral("对应设备：mbtcp://plc-7:502"));
        QCOMPARE(ports.portDescriptions().at(6), QStringLiteral("mbtcp://plc-7:502"));
        // The next dialog offers the line's number as taken.
        NetworkPortDialog *next = openDialog(window);
        QVERIFY(next->findChild<QComboBox *>(QStringLiteral("portNumberBox"))->itemText(6).contains("mbtcp://plc-7:502"));
        saveScreen(*next, QStringLiteral("network-port"));
        next->reject();
    }

    void fixedRateSearchesTheRateGiven_data()
    {
        QTest::addColumn<LineKind>("line");
        QTest::addColumn<QList<int>>("passes");
        QTest::addColumn<QString>("note");
        // The chosen 19200 comes first, then the other rates in rising order without a second
        // 19200.
        const QList<int> all{19200, 1200, 2400, 4800, 9600, 38400, 57600, 115200};
        QTest::newRow("serial port: every rate") << LineKind::Serial << all << QString();
        QTest::newRow("RFC 2217: every rate") << LineKind::Rfc2217 << all << QString();
        const QString fixed = QStringLiteral("COM1 (fake1) 的波特率由服务器设定：搜索只用 19200 波特");
        QTest::newRow("raw TCP: the server's rate") << LineKind::Tcp << QList<int>{19200} << fixed;
        QTest::newRow("Modbus TCP: the gateway's rate") << LineKind::ModbusTcp << QList<int>{19200} << fixed;
    }

    void fixedRateSearchesTheRateGiven()
    {
        QFETCH(LineKind, line);
        QFETCH(QList<int>, passes);
        QFETCH(QString, note);
        FakePortFactory ports;
        // Set before the window exists, so the port it opens already reports this kind of line.
        ports.line = line;
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        window.findChild<QComboBox *>(QStringLiteral("Combo_Baud"))->setCurrentText(QStringLiteral("19200"));
        window.findChild<QPushButton *>(QStringLiteral("Command_Open"))->click();
        const auto *shown = window.findChild<QLabel *>(QStringLiteral("lineNote"));
        // The note is there as soon as the port opens, before a search is started.
        QCOMPARE(shown->text(), note);

        auto *run = window.findChild<SearchRun *>();
        // The spies have to be attached before the search button is clicked, or the first pass
        // would go uncounted.
        QSignalSpy started(run, &SearchRun::passStarted);
        QSignalSpy finished(run, &SearchRun::finished);
        window.findChild<QPushButton *>(QStringLiteral("Command_Type"))->click();
        QVERIFY(driveSearchToEnd(*window.findChild<QTimer *>(QStringLiteral("Timer")), [&] { window.onTick(); }));
        QCOMPARE(finished.count(), 1);
        QList<int> searched;
        for (const QList<QVariant> &pass : started)
            searched << pass.at(1).toInt();
        // The second argument of passStarted is the rate. A server-fixed line gives the single
        // entry 19200, a settable one gives eight.
        QCOMPARE(searched, passes);
        QVERIFY(prompt.errors.isEmpty());
        if (!note.isEmpty())
            saveScreen(window, QStringLiteral("main-window-fixed-rate"));

        window.findChild<QPushButton *>(QStringLiteral("Command_Open"))->click(); // 关闭
        QVERIFY(shown->text().isEmpty());
    }
};

QTEST_MAIN(TestNetworkPorts)
#include "test_networkports.moc"
