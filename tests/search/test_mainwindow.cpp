// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/commport.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "search/searchrun.h"
#include "tests/panels/layoutrules.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Gives the text a control shows, by trying the five widget classes in turn; a cast to the wrong
// class yields null and falls through to the next. The classes are unrelated to one another, so
// the order of the casts doesn't matter.
QString textOf(QWidget *w)
{
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    // The progress bar and the grid end here, which is why their rows in layout_data expect an
    // empty text.
    return {};
}

// One window with its fake ports and prompt, built anew in each test so that nothing carries over.
// The window is built from the two fakes, so they stand before it: members are constructed in this
// order and destroyed in reverse.
struct Fixture {
    FakePortFactory ports;
    FakePrompt prompt;
    // Held by pointer so that a test can replace the window after changing the fakes, as
    // portThatFailsToOpen does.
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(ports, prompt);

    // Looks a control up by object name at any depth below the window. A missing name ends the
    // whole run through qFatal, so callers can use the result without checking it.
    template <typename T> T *get(const char *name) const
    {
        auto *w = window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // The cast is unchecked: it holds because the window got its port from FakePortFactory. The
    // port is asked for at each call, so it follows the window when a test replaces it.
    FakeCommPort &port() const { return static_cast<FakeCommPort &>(window->port()); }
    QPushButton *button(const char *name) const { return get<QPushButton>(name); }
    QComboBox *combo(const char *name) const { return get<QComboBox>(name); }
    QTimer *timer() const { return get<QTimer>("Timer"); }
    ResultsGrid *grid() const { return get<ResultsGrid>("MSFlexGrid"); }
};

} // namespace

// Drives the whole main window through its own controls, with fake ports in place of the system's.
// A test finds controls by object name, clicks them, and compares captions, port settings and grid
// rows with fixed values. Where a search has to move on, the test calls onTick or emits the
// search's signal itself, so it doesn't wait for the timer. The expected texts are the Chinese
// ones.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so the font is set before the first window is
    // built.
    void initTestCase() { useToolFont(); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // The row's name is also the object name of the control, and an empty parent stands for
        // the form. Positions count from the parent: Label1 at x 16 in Frame3, itself at x 16,
        // lies 32 from the form's left edge. Blanks inside the captions are compared too.
        const auto row = [](const char *name, const char *parent, QRect g, const QString &text) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << g << text;
        };
        row("Frame3", "", {16, 8, 289, 97}, "  串口配置  ");
        row("Label1", "Frame3", {16, 24, 49, 17}, "串口号");
        row("Combo_Comm", "Frame3", {72, 24, 81, 21}, "COM1");
        row("Label2", "Frame3", {16, 56, 49, 25}, "波特率");
        row("Combo_Baud", "Frame3", {72, 56, 81, 21}, "9600");
        row("Combo_Protocol", "Frame3", {176, 24, 81, 21}, "Modbus");
        row("Command_Open", "Frame3", {176, 56, 81, 25}, "打    开");
        row("Frame1", "", {360, 8, 289, 97}, " 搜索状态 ");
        row("Label3", "Frame1", {16, 24, 49, 17}, "地    址");
        row("Text_Addr", "Frame1", {72, 24, 81, 21}, "");
        row("Label4", "Frame1", {16, 56, 41, 25}, "波特率");
        row("Text_Baud", "Frame1", {72, 56, 81, 21}, "");
        row("Command_Type", "Frame1", {184, 24, 81, 24}, "搜    索");
        row("Command_Stop", "Frame1", {184, 56, 81, 25}, "停    止");
        row("ProgressBar", "", {16, 120, 633, 25}, "");
        row("MSFlexGrid", "", {16, 152, 632, 225}, "");
        row("Command_Test", "", {368, 392, 81, 25}, ">>测    试<<");
        row("Command_About", "", {464, 392, 81, 25}, "使用说明");
        row("Command_Exit", "", {560, 392, 81, 25}, "退    出");
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        Fixture f;
        // Looked up directly and not with get(), so a missing control fails its own row and the
        // other rows still run.
        auto *w = f.window->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // Placed on the form below the menu bar, as on the form without one.
        QCOMPARE(w->parentWidget()->objectName(), parent.isEmpty() ? QStringLiteral("Form") : parent);
        // The form itself must sit directly in the window. Its coordinates then start below the
        // menu bar, and the expected positions don't depend on the bar's height.
        if (parent.isEmpty())
            QCOMPARE(w->parentWidget()->parentWidget(), f.window.get());
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(textOf(w), text);
    }

    // The same rules hold in English (test_mainwindow_en).
    void layoutRules()
    {
        Fixture f;
        f.window->show(); // laid out as shown
        QCoreApplication::processEvents();
        // Opening changes the button's caption and fills Text_Baud, so the rules are checked with
        // those texts in place.
        f.button("Command_Open")->click();
        checkLayoutRules(*f.window);
    }

    void windowAndLists()
    {
        Fixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("QLIX-2800R测试配置软件 V6.0(Tarnwick)"));
        // The form keeps its size below the menu bar.
        const auto *form = f.window->findChild<QWidget *>(QStringLiteral("Form"));
        const auto *bar = f.window->findChild<QMenuBar *>(QStringLiteral("MenuBar"));
        QCOMPARE(form->size(), QSize(661, 431));
        // With a bar of no height the two sums below would hold even if the form didn't make room
        // for it. With a bar of 25, the form starts at y 25 and the window is 456 high.
        QVERIFY(bar->height() > 0);
        QCOMPARE(form->y(), bar->height());
        QCOMPARE(f.window->size(), QSize(661, 431 + bar->height()));
        const QStringList rates{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
        // Compared by index, so the order of the rates counts as well; an index past the end gives
        // an empty text and fails.
        for (int i = 0; i < rates.size(); ++i)
            QCOMPARE(f.combo("Combo_Baud")->itemText(i), rates.at(i));
        QCOMPARE(f.combo("Combo_Comm")->count(), 9);
        QCOMPARE(f.combo("Combo_Comm")->itemText(8), QStringLiteral("COM9"));
        QVERIFY(f.combo("Combo_Comm")->isEditable());
        QCOMPARE(f.combo("Combo_Protocol")->itemText(0), QStringLiteral("Modbus"));
        QCOMPARE(f.get<QProgressBar>("ProgressBar")->maximum(), 255);
    }

    void resultsGridLayout()
    {
        Fixture f;
        auto *grid = f.grid();
        QCOMPARE(grid->columnCount(), 4);
        QCOMPARE(grid->rowCount(), 255); // data rows, below the header row
        const QStringList header{"序    号", "型    号", "地    址", "波 特 率"};
        for (int c = 0; c < 4; ++c) {
            // text() and setText() count the header as row 0, while item() and rowHeight() count
            // data rows from 0. So text(1, 1) and item(0, 1) are the same cell, and the last of
            // the 255 rows is item row 254.
            QCOMPARE(grid->text(0, c), header.at(c));
            QCOMPARE(grid->columnWidth(c), 152);
            QCOMPARE(grid->horizontalHeaderItem(c)->textAlignment(), int(Qt::AlignCenter));
        }
        f.grid()->setText(1, 1, QStringLiteral("x"));
        QCOMPARE(grid->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(grid->horizontalHeader()->height(), 20);
        QCOMPARE(grid->rowHeight(0), 20);
        QCOMPARE(grid->rowHeight(254), 20);
    }

    // Clicks reach the selection through the grid itself: on a data row, and on the header
    // row, which stays in place when the data rows are scrolled.
    void gridClicksPickARow()
    {
        // Needs a shown window, since the clicks are sent to real positions in the grid's widgets.
        Fixture f;
        f.window->show();
        QCoreApplication::processEvents();
        auto *grid = f.grid();
        // The 255th module the search lists, in the last of the rows laid out.
        auto *run = f.window->findChild<SearchRun *>();
        // The signal is emitted directly, so 254 rows fill up without a search or a port.
        for (int n = 1; n < 255; ++n)
            emit run->moduleFound({2412, QStringLiteral("QLIX- 2 4 1 2R"), quint8(n), 9600});
        // Address 7 was already listed at 9600 by the loop, so it's the rate of 19200 that tells
        // this last row from the earlier one.
        emit run->moduleFound({2117, QStringLiteral("QLIX- 2 1 1 7R"), 7, 19200});
        QTableWidgetItem *address = grid->item(254, 2);
        QCOMPARE(address->text(), QStringLiteral("7"));
        // The click goes to a point in the viewport, so the row must be scrolled into view first.
        // The cell's rectangle is taken afterwards because it moves with the scrolling.
        grid->scrollToItem(address);

        const QRect last = grid->visualItemRect(address);
        QVERIFY(grid->viewport()->rect().contains(last));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last.center());
        QCOMPARE(f.window->selection().address, 7);
        QCOMPARE(f.window->selection().baud, 19200);

        // Just inside the grid's top edge: the header row, scrolled or not.
        const QPoint top(grid->columnWidth(0) + grid->columnWidth(1) / 2, grid->frameWidth() + 5);
        // The click goes to whichever child widget lies at that point, with the point mapped into
        // that child's coordinates, so the test doesn't assume which widget draws the header.
        QWidget *under = grid->childAt(top);
        QVERIFY(under);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(grid, top));
        QVERIFY(!f.window->picked()); // the header row lists no module
    }

    // The menu bar holds the window's entries: the export, the exit, the tools with their
    // keys, the instructions and what the program is.
    void menuBar()
    {
        Fixture f;
        auto *bar = f.window->findChild<QMenuBar *>(QStringLiteral("MenuBar"));
        QStringList menus;
        for (const QAction *menu : bar->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{"文件", "工具", "帮助"}));
        auto *exportResults = f.window->findChild<QAction *>(QStringLiteral("menuExportResults"));
        QVERIFY(!exportResults->isEnabled()); // nothing listed yet
        auto *run = f.window->findChild<SearchRun *>();
        // Command_Type is disabled until the port is open, and click() on a disabled button does
        // nothing, so the port has to be opened first.
        f.button("Command_Open")->click();
        f.button("Command_Type")->click();
        emit run->moduleFound({2117, QStringLiteral("QLIX- 2 1 1 7R"), 1, 9600});
        QVERIFY(exportResults->isEnabled());

        auto *tools = f.window->findChild<QMenu *>(QStringLiteral("menuTools"));
        // Sends the signal a menu gives before it pops up, without popping it up, so anything done
        // on that signal is done before the entries are read.
        QMetaObject::invokeMethod(tools, "aboutToShow");
        QCOMPARE(tools->actions().first()->text(), QStringLiteral("快速搜索"));

        f.window->findChild<QAction *>(QStringLiteral("menuAbout"))->trigger();
        auto *about = f.window->findChild<QDialog *>(QStringLiteral("ProgramInfo"));
        QVERIFY(about);
        const QString info = about->findChild<QLabel *>(QStringLiteral("Label_Info"))->text();
        // The Qt version is asked for at run time, so the expected text follows the library the
        // test runs with.
        for (const QString &part : {f.window->windowTitle(), QStringLiteral("GPL-3.0-or-later"),
                                    QString::fromLatin1(qVersion()), QStringLiteral("--lang")})
            QVERIFY2(info.contains(part), qPrintable(info));
        saveScreen(*about, QStringLiteral("program-info"));
    }

    // Opens, searches, pauses and closes, then applies the same checks as to a new window. A state
    // the close forgot to reset shows up in the second call of checkLoaded.
    void openTwiceReturnsToLoadedState()
    {
        Fixture f;
        // A failed check inside the lambda returns from the lambda alone: the test is marked as
        // failed but carries on after the call.
        const auto checkLoaded = [&] {
            QCOMPARE(f.button("Command_Open")->text(), QStringLiteral("打    开"));
            QVERIFY(!f.button("Command_Type")->isEnabled());
            QVERIFY(!f.button("Command_Stop")->isEnabled());
            QCOMPARE(f.button("Command_Stop")->text(), QStringLiteral("停    止"));
            QVERIFY(!f.button("Command_Test")->isEnabled());
            QVERIFY(!f.timer()->isActive());
            QVERIFY(!f.port().portOpen());
            QCOMPARE(f.get<QLineEdit>("Text_Baud")->text(), QString());
            QCOMPARE(f.get<QLineEdit>("Text_Addr")->text(), QString());
            QCOMPARE(f.grid()->rowCount(), 255);
            QCOMPARE(f.grid()->text(1, 1), QString());
        };
        checkLoaded();

        f.button("Command_Open")->click();
        QCOMPARE(f.button("Command_Open")->text(), QStringLiteral("关    闭"));
        QVERIFY(f.button("Command_Type")->isEnabled());
        QVERIFY(f.port().portOpen());
        // Opening the port only prepares the search; the timer must stay still until a search is
        // started.
        QVERIFY(!f.timer()->isActive());
        QCOMPARE(f.port().settings(), QStringLiteral("9600,n,8,1"));
        QCOMPARE(f.port().inBufferSize(), 512);
        QCOMPARE(f.port().outBufferSize(), 512);
        QCOMPARE(f.port().inputMode(), 1);
        QCOMPARE(f.get<QLineEdit>("Text_Baud")->text(), QStringLiteral("9600"));

        // A search that listed a module, then a pause: the close still ends in the loaded state.
        f.button("Command_Type")->click();
        // The tick comes before the reply, as the search must have begun to ask before an answer
        // can count. qWait(0) then lets queued events run, so the grid is read after the reply has
        // been handled.
        f.window->onTick();
        f.port().deliver(searchReply(1, "QLIX-2117R", 0x18));
        QTest::qWait(0);
        QCOMPARE(f.grid()->text(1, 1), QStringLiteral("QLIX- 2 1 1 7R"));
        // The same button pauses and resumes, and its caption tells which comes next: it reads 继
        // 续 while the search is paused.
        f.button("Command_Stop")->click();
        QCOMPARE(f.button("Command_Stop")->text(), QStringLiteral("继    续"));

        // Command_Open closes a port that is open, here in the middle of a paused search.
        f.button("Command_Open")->click();
        checkLoaded();
    }

    // One listing of the system's ports gives every tool tip, once the window is first on
    // the screen; opening and searching list none.
    void portsListedOnce()
    {
        Fixture f;
        // Building the window must not list the ports; the count goes up only after it has been
        // painted.
        QCOMPARE(f.ports.listings, 0);
        f.window->show();
        QCoreApplication::processEvents(); // the first paint
        QCoreApplication::processEvents(); // what it left for later
        QCOMPARE(f.ports.listings, 1);
        // The tips follow the order of the list: index 0, COM1, has fake1, and index 8, COM9, has
        // fake9.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(f.combo("Combo_Comm")->itemData(i, Qt::ToolTipRole).toString(),
                     QStringLiteral("对应设备：fake%1").arg(i + 1));

        f.button("Command_Open")->click();
        f.button("Command_Type")->click();
        f.window->onTick();
        // The first click pauses the search and the second resumes it, so both are covered by the
        // count below.
        f.button("Command_Stop")->click();
        f.button("Command_Stop")->click();
        f.button("Command_Open")->click();
        // A second paint must not bring a second listing.
        f.window->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(f.ports.listings, 1);
    }

    void portChoice_data()
    {
        // Only a text that matches a listed name exactly changes the port. COM10 is past the nine
        // entries and com3 differs in case, so both leave the selection at 1.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selectComm");
        QTest::newRow("COM3") << "COM3" << "3";
        QTest::newRow("COM9") << "COM9" << "9";
        QTest::newRow("typed COM10 keeps COM1") << "COM10" << "1";
        QTest::newRow("lower case keeps COM1") << "com3" << "1";
    }

    void portChoice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selectComm);
        Fixture f;
        // The combo box is editable, so this sets the text as if typed, whether or not the list
        // has it.
        f.combo("Combo_Comm")->setCurrentText(typed);
        f.button("Command_Open")->click();
        // The window's selection and the port itself are both compared, so a choice that reaches
        // only one of them fails.
        QCOMPARE(f.window->selection().port, selectComm.toInt());
        QCOMPARE(f.port().commPort(), selectComm.toInt());
    }

    // Periods are in milliseconds: 500 for the two slowest rates and 200 for the six from 4800 up.
    void timerPeriodFollowsRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("period");
        for (const char *rate : {"1200", "2400"})
            QTest::newRow(rate) << rate << 500;
        for (const char *rate : {"4800", "9600", "19200", "38400", "57600", "115200"})
            QTest::newRow(rate) << rate << 200;
    }

    void timerPeriodFollowsRate()
    {
        QFETCH(QString, rate);
        QFETCH(int, period);
        Fixture f;
        f.combo("Combo_Baud")->setCurrentText(rate);
        f.button("Command_Open")->click();
        // The interval is already set by the open, although the timer isn't running yet.
        QCOMPARE(f.timer()->interval(), period);
        QCOMPARE(f.port().settings(), rate + ",n,8,1");
    }

    // Opens at 1200, closes, then opens again with a rate that isn't in the list. The port opens
    // all the same, with the settings and the timer period of the time before.
    void unlistedRateChangesNothing()
    {
        Fixture f;
        // 1200 has a period of 500, unlike the 9600 and 200 of a new window, so values that were
        // kept can't be mistaken for the defaults.
        f.combo("Combo_Baud")->setCurrentText("1200");
        f.button("Command_Open")->click();
        f.button("Command_Open")->click();
        f.combo("Combo_Baud")->setCurrentText("28800");
        f.button("Command_Open")->click();
        QCOMPARE(f.port().settings(), QStringLiteral("1200,n,8,1"));
        QCOMPARE(f.get<QLineEdit>("Text_Baud")->text(), QString()); // emptied by the close, not set again
        QCOMPARE(f.timer()->interval(), 500);
        QVERIFY(f.port().portOpen());
    }

    void portThatFailsToOpen()
    {
        Fixture f;
        // The window already has its port when the fixture is ready, so the refusal is set on the
        // factory and the window built again to get a port that refuses. Further down the refusal
        // is lifted on that port itself.
        f.ports.refuseOpen = QStringLiteral("no such port");
        f.window = std::make_unique<MainWindow>(f.ports, f.prompt);
        f.button("Command_Open")->click();
        QCOMPARE(f.prompt.errors.size(), 1);
        QVERIFY(f.prompt.errors.first().contains(QStringLiteral("COM1")));
        QVERIFY(f.prompt.errors.first().contains(QStringLiteral("no such port")));
        // After a refusal the window must look as it did before the click: closed, with no search
        // to start.
        QCOMPARE(f.button("Command_Open")->text(), QStringLiteral("打    开"));
        QVERIFY(!f.button("Command_Type")->isEnabled());
        QVERIFY(!f.port().portOpen());

        // Still usable: once the port can be opened, it opens.
        f.port().refuseOpen.clear();
        f.button("Command_Open")->click();
        QVERIFY(f.port().portOpen());
        // Still the one error from the first attempt: an open that succeeds reports nothing.
        QCOMPARE(f.prompt.errors.size(), 1);
    }

    void exitEndsTheProgram_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("退    出") << false;
        QTest::newRow("title-bar close box") << true;
    }

    void exitEndsTheProgram()
    {
        QFETCH(bool, closeBox);
        Fixture f;
        f.button("Command_Open")->click();
        f.window->show();
        // Another window stays open, as the demo's bus window does: closing the main window
        // must end the program itself.
        QWidget other;
        // Qt by itself ends the program when the last window closes. This window stays visible, so
        // that can't be what ends the loop.
        other.show();

        // The context of both delayed calls: they are dropped if it's gone. It is declared after
        // the fixture and so destroyed first, and no call can run on a destroyed window.
        QObject guard;
        // The timer fires only once exec() is running. A quit before that would have no loop to
        // end.
        QTimer::singleShot(0, &guard, [&] {
            if (closeBox)
                f.window->close();
            else
                QTest::mouseClick(f.button("Command_Exit"), Qt::LeftButton);
            // Reached only if the program goes on after the window closed.
            QMetaObject::invokeMethod(&guard, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        });
        // 0 comes from the program's own end and 1 from the queued exit above, so a window that
        // closes without ending the program fails here instead of hanging.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!f.port().portOpen());
        QVERIFY(!f.window->isVisible());
    }

    void instructionsWindow()
    {
        Fixture f;
        f.window->show();
        f.button("Command_About")->click();
        // The click returns while the instructions are still open, so they can be found as the
        // active modal window.
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(about);
        QCOMPARE(about->objectName(), QStringLiteral("About"));
        QCOMPARE(about->windowTitle(), QStringLiteral("操作说明"));
        QCOMPARE(about->size(), QSize(634, 303));
        QVERIFY(about->windowFlags().testFlag(Qt::Tool)); // not in the task bar
        QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The sum of the horizontal and vertical distance between the two centres may be up to 6
        // pixels: 3 across and 3 down still passes.
        QVERIFY((about->frameGeometry().center() - f.window->frameGeometry().center()).manhattanLength() <= 6);
        const QList<QPair<QRect, QString>> lines{
            {{16, 24, 609, 17}, "1、按照产品手册正确连接设备；"},
            {{16, 48, 617, 17}, "2、设备上电，红色指示灯闪烁，设备运行正常；"},
            {{16, 72, 617, 17}, "3、运行QLIX-2800R.exe测试配置软件；"},
            {{16, 96, 617, 17}, "5、搜索设备，进行测试、配置。"},
        };
        // Direct children only: the labels inside Frame1 are left out here and counted on their
        // own below. Children come in the order they were added, so index i matches line i.
        const auto labels = about->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(labels.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(labels.at(i)->geometry(), lines.at(i).first);
            QCOMPARE(labels.at(i)->text(), lines.at(i).second);
        }
        auto *frame = about->findChild<QGroupBox *>("Frame1");
        QCOMPARE(frame->geometry(), QRect(8, 160, 617, 105));
        QCOMPARE(frame->title(), QString());
        const auto contact = frame->findChildren<QLabel *>();
        QCOMPARE(contact.size(), 3);
        // Only the places are checked, 24 apart: y 24, 48 and 72.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(contact.at(i)->pos(), QPoint(24, 24 + 24 * i));
        auto *exit = about->findChild<QPushButton *>("Command_Exit");
        QCOMPARE(exit->geometry(), QRect(528, 272, 81, 25));
        QCOMPARE(exit->text(), QStringLiteral("退    出"));
        checkLayoutRules(*about);
        QVERIFY(saveScreen(*about, QStringLiteral("instructions-window")));

        // Turns null when the dialog is destroyed. The plain pointer can't show that, and must not
        // be used after the click.
        QPointer<QDialog> guard(about);
        exit->click();
        // A deferred delete waits as a posted event, so it's delivered here by hand before the
        // pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    void screenshot()
    {
        Fixture f;
        f.button("Command_Open")->click();
        QVERIFY(saveScreen(*f.window, QStringLiteral("main-window")));
        // Read back from the file, so the comparison covers what was saved and not just what was
        // drawn.
        const QImage shot(screenFile(QStringLiteral("main-window")));
        // A grab is in device pixels: at a ratio of 2 the window's width of 661 gives 1322.
        QCOMPARE(shot.size(), f.window->size() * f.window->devicePixelRatio());
        // The image read from the file can have another pixel format than a fresh grab, so the
        // grab is converted before the two are compared.
        QCOMPARE(shot, f.window->grab().toImage().convertToFormat(shot.format()));
        QCOMPARE(f.button("Command_Open")->text(), QStringLiteral("关    闭"));
        QCOMPARE(f.get<QLineEdit>("Text_Baud")->text(), QStringLiteral("9600"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
