// SPDX-License-Identifier: GPL-3.0-or-later
// A module of a line: taken from what the search found and given back to its grid, and the
// names and settings the view, the recording and the file show of it.

#include "line/linemodule.h"
#include "search/identification.h"

#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FoundModule)

class TestLineModule : public QObject
{
    Q_OBJECT

private slots:
    void fromTheSearch_data()
    {
        QTest::addColumn<FoundModule>("found");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a 2412") << FoundModule{2412, "QLIX- 2 4 1 2R", 6, 9600, 3ms} << true;
        QTest::newRow("a 2117 at 28800") << FoundModule{2117, "QLIX- 2 1 1 7R", 1, 28800, 0ms} << true;
        QTest::newRow("an output module") << FoundModule{2533, "QLIX- 2 5 3 3R", 10, 115200, 0ms} << true;
        QTest::newRow("a model none of the twelve") << FoundModule{0, "QLIX- 9 9 9 9R", 3, 9600, 0ms} << false;
        // Its panel takes no 28800: a file with it could not be read back.
        QTest::newRow("a 2424 at 28800") << FoundModule{2424, "QLIX- 2 4 2 4R", 8, 28800, 0ms} << false;
    }

    void fromTheSearch()
    {
        QFETCH(FoundModule, found);
        QFETCH(bool, kept);
        const std::optional<LineModule> module = LineModule::of(found);
        QCOMPARE(module.has_value(), kept);
        if (!module)
            return;
        QCOMPARE(module->model, QString::number(found.code));
        QCOMPARE(module->address, found.address);
        QCOMPARE(module->baud, found.baud);
        QCOMPARE(module->latency, found.latency);
        // Back in the grid it reads as the search listed it.
        QCOMPARE(module->found().shownModel(), found.shownModel());
        QCOMPARE(module->found().address, found.address);
        QCOMPARE(module->found().baud, found.baud);
        QCOMPARE(module->found().latency, found.latency);
    }

    void namesShown()
    {
        const LineModule typed{"2961", 11, 38400, 0ms, " 泵房 ", {"转速", " ", "", "流量"}, {}};
        QCOMPARE(typed.shownName(), QStringLiteral("泵房"));
        QCOMPARE(typed.shownChannelNames(),
                 (QStringList{"转速", "Ch1", "Ch2", "流量", "Ch4", "Ch5", "Ch6"}));
        const LineModule plain{"2117", 1, 9600};
        QCOMPARE(plain.shownName(), QStringLiteral("QLIX-2117R，地址 1"));
        QCOMPARE(plain.shownChannelNames().size(), 16);
        QVERIFY((LineModule{"2238", 2, 9600}.shownChannelNames().isEmpty()));
    }

    // The 2412's range is the view's, starting where the panel's box starts; what a module
    // reads of itself is never made up.
    void startingSettings()
    {
        QCOMPARE((LineModule{"2412", 6, 9600}.startingSettings()), QStringList{"0～5V"});
        QCOMPARE((LineModule{"2412", 6, 9600, 0ms, {}, {}, {"±10V"}}.startingSettings()), QStringList{"±10V"});
        QVERIFY((LineModule{"2418", 7, 1200}.startingSettings()).isEmpty());
        QVERIFY((LineModule{"2418", 7, 1200}.readsSettings()));
        QVERIFY(!(LineModule{"2412", 7, 1200}.readsSettings()));
        QVERIFY(!(LineModule{"2533", 7, 1200}.polled()));
    }
};

QTEST_APPLESS_MAIN(TestLineModule)
#include "test_linemodule.moc"
