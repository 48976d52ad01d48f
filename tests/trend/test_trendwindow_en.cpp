// SPDX-License-Identifier: GPL-3.0-or-later
// The trend window in English: its own texts (the span box, the buttons and their tool tips,
// its title and entry), following and paused, in the size it opens at, and its picture. The
// channels' names and the status line are its panel's, given here as the English panel
// gives them.

#include "kit/windowentries.h"
#include "lang/language.h"
#include "trend/trendwindow.h"
#include "tests/support/chinesetext.h"
#include "tests/support/screens.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <qcustomplot.h>

#include <cmath>

namespace {

void checkNoChinese(const TrendWindow &window)
{
    const QStringList found = chineseTexts(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

} // namespace

class TestTrendWindowEnglish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useToolFont();
        QVERIFY(Language::install(*qApp, Language::Code::English));
    }

    void showsNoChinese()
    {
        QObject entries;
        WindowEntries::add(entries, {TrendWindow::Title, Qt::Key_F11, [] {}});
        QList<ReadingChannel> channels;
        for (int index = 0; index < 4; ++index)
            channels.append({QStringLiteral("Ch%1").arg(index), false});
        channels.append({QStringLiteral("DI0"), true});
        TrendWindow window(QStringLiteral("QLIX-2412R address 1 (COM1)"), channels);
        const QDateTime start(QDate(2026, 1, 5), QTime(8, 0));
        for (int tick = 0; tick < 600; ++tick) {
            ChannelReadings readings;
            for (int channel = 0; channel < 4; ++channel) {
                const double value = 1.0 + channel + 0.4 * std::sin(tick / (20.0 + 10 * channel));
                readings.append({QString::number(value, 'f', 4) + u'V', value, QStringLiteral("V"), 0});
            }
            readings.append({QString::number(tick / 50 % 2), double(tick / 50 % 2), QString(), quint16(tick / 50 % 2)});
            window.addReadings(start.addMSecs(tick * 200), readings);
        }
        window.showStatus(QStringLiteral("Latest reading 08:01:59"), false);
        QCOMPARE(window.windowTitle(), QStringLiteral("Trend - QLIX-2412R address 1 (COM1)"));
        QCOMPARE(window.actions().constFirst()->text(), QStringLiteral("Trend (F11)"));
        checkNoChinese(window);
        QVERIFY(window.minimumSizeHint().width() <= 1040);
        // Pictured once the time axis has come to the latest reading.
        window.show();
        const QCustomPlot &chart = *window.findChild<QCustomPlot *>(QStringLiteral("Chart_Trend"));
        const double latest = double(start.addMSecs(599 * 200).toMSecsSinceEpoch()) / 1000.0;
        QTRY_VERIFY(std::abs(chart.xAxis->range().upper - latest) < 0.001);
        QVERIFY(saveScreen(window, QStringLiteral("trend-window-en")));

        auto *pause = window.findChild<QPushButton *>(QStringLiteral("Command_Pause"));
        pause->click();
        QCOMPARE(pause->text(), QStringLiteral("Resume"));
        checkNoChinese(window);
        pause->click();
        QCOMPARE(pause->text(), QStringLiteral("Pause"));
    }
};

QTEST_MAIN(TestTrendWindowEnglish)
#include "test_trendwindow_en.moc"
