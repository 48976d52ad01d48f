// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/showtext.h"

#include <QLineEdit>
#include <QTest>

// A box given the text it shows is left alone: laid out and repainted as before, and what
// a user selected in it to copy stays selected.
class TestShowText : public QObject
{
    Q_OBJECT

private slots:
    void theSameTextLeavesTheBoxAlone()
    {
        QLineEdit box(QStringLiteral("0025.3℃"));
        box.setSelection(0, 4);
        showText(box, QStringLiteral("0025.3℃"));
        QCOMPARE(box.selectedText(), QStringLiteral("0025"));

        showText(box, QStringLiteral("0025.4℃"));
        QCOMPARE(box.text(), QStringLiteral("0025.4℃"));
        QVERIFY(!box.hasSelectedText());
    }
};

QTEST_MAIN(TestShowText)
#include "test_showtext.moc"
