// SPDX-License-Identifier: GPL-3.0-or-later
// The logger keeps what the panel keeps: for the same replies, the 2412 panel's recording
// ("开始记录…") and the logger's rows agree in every column but the two of time, and
// both sent the same polls.

#include "tests/log/loggerrun.h"
#include "tests/panels/panelfixture.h"

#include "panels/analog_in/voltageinputpanel.h"
#include "panels/frame/panelreadings.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a VoltageInputPanel and a LoggerRun side by side on the same replies and compares the two
// results. The panel's range box supplies the logger's range, and its recording is started before
// polling, so that the first reply is in the file. Each answer goes to the panel and then to the
// logger, which lets polls and rows be matched by position. TimeColumns is the number of leading
// cells left out when rows are compared.
constexpr int TimeColumns = 3;

QList<QStringList> withoutTimes(const QList<QStringList> &lines)
{
    // The header is kept whole, so its time columns are compared too; value gives an empty row
    // where there are no lines.
    QList<QStringList> cells{lines.value(0)};
    for (const QStringList &row : lines.mid(1))
        cells << row.mid(TimeColumns);
    return cells;
}

void startRecording(QWidget &panel)
{
    for (QAction *action : panel.actions()) {
        if (action->text().startsWith(PanelReadings::RecordEntry)) {
            action->trigger();
            return;
        }
    }
    QFAIL("no recording entry");
}

// Valid replies among what a line delivers besides them.
QList<QByteArray> answers()
{
    QList<QByteArray> answers;
    for (const char *registers : {"00 00 33 33 66 66 80 00 99 99 CC CC FF FF 00 01",
                                  "12 34 56 78 9A BC DE F0 00 10 FF FE 7F FF 80 01"})
        answers << withCrc(hex("06 04 10") + hex(registers));
    QByteArray corrupted = answers.at(0);
    // Byte 7 is data, 66 turned into 76, while the checksum stays as it was and no longer fits.
    corrupted[7] = char(corrupted.at(7) ^ 0x10);
    // After silence, the damaged reply, an exception reply and one with a byte too many comes a
    // valid one, which shows that both sides carry on.
    return answers << QByteArray() << corrupted << withCrc(hex("06 84 04")) << answers.at(1) + '\0'
                   << withCrc(hex("06 04 10 00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08"));
}

} // namespace

class TestLogPanelParity : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsAsThePanelsRecording_data()
    {
        QTest::addColumn<QString>("range");
        QTest::newRow("the range box's first range") << QString();
        QTest::newRow("±10V typed") << "±10V";
        QTest::newRow("4～20mA typed") << "4～20mA";
    }

    void sameRowsAsThePanelsRecording()
    {
        QFETCH(QString, range);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        PanelFixture f;
        f.selection.address = 6;
        f.prompt.savePathAnswer = dir.filePath(QStringLiteral("panel.csv"));
        auto *panel = f.open<VoltageInputPanel>();
        auto *rangeBox = panel->findChild<QComboBox *>(QStringLiteral("Combo_Rang_Select"));
        if (!range.isEmpty())
            rangeBox->setEditText(range);
        startRecording(*panel);
        QVERIFY(f.prompt.errors.isEmpty());
        click(*panel, QStringLiteral("Command_Get_Data"));

        LoggerRun run(QStringLiteral("2412"), {rangeBox->currentText()});
        run.start();

        for (const QByteArray &answer : answers()) {
            tick(*panel);
            settle();
            // An empty entry sends the panel nothing, which is how it meets a module that does not
            // reply.
            if (!answer.isEmpty())
                ::answer(f.port(), answer);
            lineFree(*panel);
            run.tick(answer);
        }

        // Sizes first, so that the same index is valid in both lists below.
        QCOMPARE(run.port.writes.size(), f.port().writes.size());
        for (int i = 0; i < run.port.writes.size(); ++i)
            QCOMPARE(run.port.writes.at(i).bytes, f.port().writes.at(i).bytes);
        const QList<QStringList> panelLines = csvLines(f.prompt.savePathAnswer);
        QCOMPARE(panelLines.size(), 1 + 3); // the header and the valid replies
        QCOMPARE(withoutTimes(run.lines()), withoutTimes(panelLines));
    }
};

QTEST_MAIN(TestLogPanelParity)
#include "test_logpanelparity.moc"
