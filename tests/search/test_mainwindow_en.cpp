// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and its instructions window in English: every text translated, the
// placed controls still holding their texts, and the captions that name a state working
// as they do in Chinese.

#include "lang/language.h"
#include "link/commport.h"
#include "panels/frame/panelbase.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "search/searchrun.h"
#include "tests/panels/layoutrules.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/languagecheck.h"
#include "tests/support/screens.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The last three are different ends of a running search, not further steps after one another.
// Listed is paused as well, with one module in the grid.
enum class State { Loaded, Opened, Searching, Paused, NothingFound, Listed };

// The window with its fakes, and the steps that bring it into each State. The fakes stand first
// because the window is built from them and must be destroyed before them.
struct Window {
    FakePortFactory ports;
    FakePrompt prompt;
    MainWindow window{ports, prompt};

    QPushButton *button(const char *name) const { return window.findChild<QPushButton *>(QString::fromLatin1(name)); }
    ResultsGrid *grid() const { return window.findChild<ResultsGrid *>(QStringLiteral("MSFlexGrid")); }
    FakeCommPort &port() const { return static_cast<FakeCommPort &>(window.port()); }

    void search() const { button("Command_Type")->click(); }
    // Ticks by hand until the search stops its timer, so no real time passes. No reply is
    // delivered, so nothing is found. The limit of 9 * 254 + 1 = 2287 ticks keeps a search that
    // never ends from hanging the test.
    void runToEnd()
    {
        const auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer"));
        for (int tick = 0; timer->isActive() && tick < 9 * 254 + 1; ++tick)
            window.onTick();
    }
    // Needs a search under way: the tick lets it ask, the reply answers, and qWait(0) runs the
    // queued events so that the row is in the grid on return.
    void listModule()
    {
        window.onTick();
        port().deliver(searchReply(1, "QLIX-2117R", 0x18));
        QTest::qWait(0);
    }

    // The window as a user leaves it in each state, by its controls.
    void reach(State state)
    {
        window.show();
        QCoreApplication::processEvents(); // the ports' tool tips
        QCoreApplication::processEvents();
        // Each state builds on the steps of the one before, so the function returns as soon as the
        // wanted one is reached.
        if (state == State::Loaded)
            return;
        button("Command_Open")->click();
        if (state == State::Opened)
            return;
        search();
        if (state == State::Searching)
            return;
        // Paused after the module is listed, so the state stays put while a test looks at it.
        if (state == State::Listed) {
            listModule();
            button("Command_Stop")->click();
            return;
        }
        if (state == State::Paused) {
            button("Command_Stop")->click();
            return;
        }
        // Only NothingFound is left by now.
        runToEnd();
    }
};

} // namespace

// Lets the test table store a State in its column and QFETCH read it back. It stands outside the
// unnamed namespace because the macro specialises a Qt template, which has to be done at global
// scope.
Q_DECLARE_METATYPE(State)

class TestMainWindowEnglish : public QObject
{
    Q_OBJECT

private slots:
    // The language is installed before the first window is built, so every window in these tests
    // gets its texts in English from the start.
    void initTestCase()
    {
        useToolFont();
        QVERIFY(Language::install(*qApp, Language::Code::English));
    }

    void everyState_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("stop");
        QTest::newRow("loaded") << State::Loaded << "Open" << "Stop";
        QTest::newRow("opened") << State::Opened << "Close" << "Stop";
        QTest::newRow("searching") << State::Searching << "Close" << "Stop";
        QTest::newRow("paused") << State::Paused << "Close" << "Continue";
        // A search that ran to its end leaves the port open, hence Close, and isn't paused, hence
        // Stop. Continue belongs to the two paused states alone.
        QTest::newRow("nothing found") << State::NothingFound << "Close" << "Stop";
        QTest::newRow("a module listed, paused") << State::Listed << "Close" << "Continue";
    }

    // In every state: English only, and every text fits its placed control.
    void everyState()
    {
        QFETCH(State, state);
        QFETCH(QString, open);
        QFETCH(QString, stop);
        Window w;
        w.reach(state);
        QCOMPARE(w.button("Command_Open")->text(), open);
        QCOMPARE(w.button("Command_Stop")->text(), stop);
        // Gathers the texts that are still Chinese, so a failure names all of them and not just
        // the first.
        const QStringList chinese = LanguageCheck::chineseTexts(w.window);
        QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
        checkLayoutRules(w.window);
    }

    void texts()
    {
        Window w;
        QCOMPARE(w.window.windowTitle(), QStringLiteral("QLIX-2800R Test and Configuration V6.0(Tarnwick)"));
        QCOMPARE(w.grid()->text(0, 1), QStringLiteral("Model"));
        QCOMPARE(w.grid()->copyAction()->text(), QStringLiteral("Copy"));
        QStringList entries;
        for (const QAction *action : w.window.actions())
            entries << action->text();
        QVERIFY2(entries.contains(QStringLiteral("Quick search")), qPrintable(entries.join(", ")));
    }

    // The captions name the state in English as they do in Chinese: open and close, pause
    // and continue.
    void captionsThatNameAState()
    {
        Window w;
        w.button("Command_Open")->click();
        QVERIFY(w.port().portOpen());
        w.button("Command_Open")->click();
        QVERIFY(!w.port().portOpen());
        QCOMPARE(w.button("Command_Open")->text(), QStringLiteral("Open"));

        w.button("Command_Open")->click();
        w.search();
        // The search's own state is compared next to the caption: a button that changes its text
        // without pausing or resuming fails.
        auto *run = w.window.findChild<SearchRun *>();
        w.button("Command_Stop")->click();
        QCOMPARE(run->state(), SearchRun::State::Paused);
        QCOMPARE(w.button("Command_Stop")->text(), QStringLiteral("Continue"));
        w.button("Command_Stop")->click();
        QCOMPARE(run->state(), SearchRun::State::Searching);
        QCOMPARE(w.button("Command_Stop")->text(), QStringLiteral("Stop"));
    }

    // The row that says nothing was found opens no panel; a module's row opens its panel.
    void rowsOpenPanelsByTheirModel()
    {
        Window nothing;
        nothing.reach(State::NothingFound);
        QCOMPARE(nothing.grid()->text(1, 1), QStringLiteral("No device found!"));
        // Row 1 holds the message here and a module below, so the same pick and the same click
        // must end differently.
        nothing.window.pickRow(1);
        nothing.button("Command_Test")->click();
        QVERIFY(!nothing.window.openPanel());

        Window listed;
        listed.reach(State::Listed);
        QCOMPARE(listed.grid()->text(1, 1), QStringLiteral("QLIX- 2 1 1 7R"));
        listed.window.pickRow(1);
        listed.button("Command_Test")->click();
        QVERIFY(listed.window.openPanel());
        // The panel is deleted here, while the window and its fakes still exist.
        delete listed.window.openPanel();
    }

    void instructionsWindow()
    {
        Window w;
        w.window.show();
        w.button("Command_About")->click();
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("Instructions"));
        const QStringList chinese = LanguageCheck::chineseTexts(*about);
        QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
        checkLayoutRules(*about);
        QVERIFY(saveScreen(*about, QStringLiteral("instructions-window-en")));
        // Closed before the window goes out of scope at the end of the test.
        about->close();
    }

    void screenshot()
    {
        Window w;
        // This state puts a module's row and the Continue caption in the picture.
        w.reach(State::Listed);
        QVERIFY(saveScreen(w.window, QStringLiteral("main-window-search-en")));
    }
};

QTEST_MAIN(TestMainWindowEnglish)
#include "test_mainwindow_en.moc"
