// SPDX-License-Identifier: GPL-3.0-or-later
// The line view in English: every text translated, every text fitting its column with
// readings, names and statuses in, the layout rules kept.

#include "lang/language.h"
#include "tests/lineview/linefixture.h"
#include "tests/support/languagecheck.h"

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
        QVERIFY(f.openEveryKindOfRow());
        QCOMPARE(f.view->windowTitle(), QStringLiteral("Line overview"));
        QCOMPARE(f.text(8, LineTableModel::StatusColumn), QStringLiteral("Output module"));
        QVERIFY2(f.text(9, LineTableModel::StatusColumn).startsWith(QStringLiteral("No reply")),
                 qPrintable(f.text(9, LineTableModel::StatusColumn)));
        const QStringList chinese = LanguageCheck::chineseTexts(*f.view);
        QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
        f.checkFitAndSave(QStringLiteral("line-view-en"));
    }

    // A 2412's range kept in Chinese, as a line file saved there holds it, reads in English.
    void rangeKeptInTheOtherLanguage()
    {
        LineFixture f;
        f.bus.addModule(2412, 3, 9600)->setInputRegister(0, 13107);
        LineModule module = LineFixture::module(2412, 3);
        module.settings = QStringList{QStringLiteral("0～5V")};
        f.open({module});
        QVERIFY(f.cycles(2));
        QCOMPARE(f.text(0, LineTableModel::SettingColumn), QStringLiteral("0-5 V"));
        QCOMPARE(f.channel(0, 0), QStringLiteral("Ch0\n01.0000V"));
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
