// SPDX-License-Identifier: GPL-3.0-or-later
// A line's recording in long form: a row per channel of each reply, naming its module, out
// at the end of each cycle in one write, and a cycle that cannot be written taken back whole.

#include "line/linerecorder.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QDateTime At(QDate(2026, 12, 25), QTime(10, 21, 7, 250), Qt::OffsetFromUTC, 8 * 3600);

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const LineModule Voltage{"2412", 3, 19200, 0ms, "进线, 电压", {"A相", "", "=C相"}, {"0～5V"}};
const LineModule Inputs{"2117", 12, 9600, 0ms, "", {}, {}};

} // namespace

class TestLineRecorder : public QObject
{
    Q_OBJECT

private slots:
    void rowsPerChannelOutPerCycle()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.csv"));
        LineRecorder recorder;
        QVERIFY(!recorder.startFile(path));
        const QByteArray header = contents(path);
        QCOMPARE(header, QByteArray("\xEF\xBB\xBF时间,日期时间,模块,型号,地址,波特率,通道,显示,数值,单位,原始值\r\n"));

        recorder.add(At, Voltage,
                     {{"-01.0000V", -1.0, "V", 100}, {"02.5000V", 2.5, "V", 32768}, {{}, std::nullopt, {}, 7}});
        recorder.add(At.addMSecs(40), Inputs, {{"1", 1.0, {}, 1}, {"0", 0.0, {}, 0}});
        // Nothing out before the cycle ends.
        QCOMPARE(contents(path), header);
        QCOMPARE(recorder.rows(), 0);
        QVERIFY(!recorder.flush());
        QCOMPARE(recorder.rows(), 5);
        recorder.stop();

        QCOMPARE(QString::fromUtf8(contents(path).mid(header.size())),
                 QStringLiteral("2026-12-25T10:21:07.250+08:00,2026-12-25 10:21:07.250,\"进线, 电压\",2412,3,19200,A相,'-01.0000V,-1,V,100\r\n"
                            "2026-12-25T10:21:07.250+08:00,2026-12-25 10:21:07.250,\"进线, 电压\",2412,3,19200,Ch1,02.5000V,2.5,V,32768\r\n"
                            "2026-12-25T10:21:07.250+08:00,2026-12-25 10:21:07.250,\"进线, 电压\",2412,3,19200,'=C相,,,,7\r\n"
                            "2026-12-25T10:21:07.290+08:00,2026-12-25 10:21:07.290,QLIX-2117R，地址 12,2117,12,9600,DI0,1,1,,1\r\n"
                            "2026-12-25T10:21:07.290+08:00,2026-12-25 10:21:07.290,QLIX-2117R，地址 12,2117,12,9600,DI1,0,0,,0\r\n"));
    }

    // The whole cycle is taken back, the rows before it stay, and the message names the file.
    void aCycleThatCannotBeWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.csv"));
        LineRecorder recorder;
        QVERIFY(!recorder.startFile(path));
        recorder.add(At, Inputs, {{"1", 1.0, {}, 1}});
        QVERIFY(!recorder.flush());
        const QByteArray before = contents(path);
        recorder.add(At, Inputs, {{"1", 1.0, {}, 1}, {"1", 1.0, {}, 1}});
        std::optional<QString> message;
        {
            const FileSizeLimit limit;
            QVERIFY(limit.active());
            message = recorder.flush();
        }
        QVERIFY(message);
        QCOMPARE(*message, QStringLiteral("记录已停止：无法写入 %1：文件过大").arg(QDir::toNativeSeparators(path)));
        QVERIFY(!recorder.recording());
        QCOMPARE(contents(path), before);
        QCOMPARE(recorder.rows(), 1);
        recorder.add(At, Inputs, {{"1", 1.0, {}, 1}});
        QVERIFY(!recorder.flush()); // ended: nothing more to say
    }

    // Rows go on under the same header; a file of another header is known as such.
    void appendsUnderItsOwnHeaderOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.csv"));
        LineRecorder recorder;
        QCOMPARE(recorder.existing(path), LineRecorder::Existing::Nothing);
        QVERIFY(!recorder.startFile(path));
        recorder.stop();
        QCOMPARE(recorder.existing(path), LineRecorder::Existing::SameHeader);
        QVERIFY(!recorder.appendToFile(path));
        recorder.add(At, Inputs, {{"1", 1.0, {}, 1}});
        QVERIFY(!recorder.flush());
        recorder.stop();
        QCOMPARE(contents(path).count("日期时间"), 1);
        QFile other(dir.filePath(QStringLiteral("other.csv")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("时间,日期时间,秒\r\n");
        other.close();
        QCOMPARE(recorder.existing(other.fileName()), LineRecorder::Existing::Other);
    }
};

QTEST_APPLESS_MAIN(TestLineRecorder)
#include "test_linerecorder.moc"
