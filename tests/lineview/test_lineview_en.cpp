// SPDX-License-Identifier: GPL-3.0-or-later
// The line view in English: every text translated, every text fitting its column with
// readings, names and statuses in, the layout rules kept.

#include "lang/language.h"
#include "tests/lineview/linefixture.h"
#include "tests/panels/layoutrules.h"
#include "tests/support/columnsfit.h"
#include "tests/support/languagecheck.h"
#include "tests/support/screens.h"

#include <QApplication>
#include <QComboBox>

class TestLineViewEnglish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useToolFont();
        QVERIFY(Language::install(*qApp, Language::Code::English));
    }

    void everyTextInEnglishAndFitting()
    {
        LineFixture f;
        f.openPinned({LineFixture::module(2412, 40)});
        QVERIFY(f.cycles(2));
        TestClock::advance(100'000);
        QVERIFY(f.cycles(1));
        f.view->refresh();
        QCOMPARE(f.view->windowTitle(), QStringLiteral("Line overview"));
        QCOMPARE(f.text(8, LineTableModel::StatusColumn), QStringLiteral("Output module"));
        QVERIFY2(f.text(9, LineTableModel::StatusColumn).startsWith(QStringLiteral("No reply")),
                 qPrintable(f.text(9, LineTableModel::StatusColumn)));
        const QStringList chinese = LanguageCheck::chineseTexts(*f.view);
        QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
        checkColumnsFit(f.table(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
        checkLayoutRules(*f.view);
        f.view->resize(1500, f.view->height());
        QVERIFY(saveScreen(*f.view, QStringLiteral("line-view-en")));
    }

    // The refusals of a pace, in English.
    void paceRefused()
    {
        LineFixture f;
        f.openPinned();
        auto *box = f.view->findChild<QComboBox *>(QStringLiteral("Combo_Pace"));
        QCOMPARE(box->currentText(), QStringLiteral("As fast as possible"));
        box->setCurrentText(QStringLiteral("1"));
        f.view->takePace();
        QCOMPARE(f.prompt.errors.size(), 1);
        QVERIFY2(!LanguageCheck::hasChinese(f.prompt.errors.first()), qPrintable(f.prompt.errors.first()));
    }
};

QTEST_MAIN(TestLineViewEnglish)
#include "test_lineview_en.moc"
