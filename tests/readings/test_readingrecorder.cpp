// SPDX-License-Identifier: GPL-3.0-or-later
// A recording's file: its header, its rows, and how it ends when the file goes.

#include "readings/readingrecorder.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QList<ReadingChannel> Channels{{QStringLiteral("Ch0"), false}, {QStringLiteral("DI1"), true}};
const QDateTime Start(QDate(2026, 12, 25), QTime(10, 21, 7), Qt::OffsetFromUTC, 3600);

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReadingRecorder : public QObject
{
    Q_OBJECT

private slots:
    void headerAndRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.csv"));
        ReadingRecorder recorder(Channels);
        QVERIFY(!recorder.startFile(path, Start));
        const ChannelReadings readings{{QStringLiteral("-01.5000V"), -1.5, QStringLiteral("V"), 22938},
                                       {QStringLiteral("1"), 1.0, QString(), 1}};
        QVERIFY(!recorder.record(Start.addMSecs(1500), readings));
        QVERIFY(!recorder.record(Start.addMSecs(1600), {{QString(), std::nullopt, QString(), 7}, readings.at(1)}));
        QCOMPARE(recorder.rows(), 2);
        recorder.stop();
        QCOMPARE(contents(path),
                 QByteArray("\xEF\xBB\xBF"
                            "时间,日期时间,秒,Ch0 显示,Ch0 数值,Ch0 单位,Ch0 原始值,DI1 显示,DI1 数值,DI1 单位,DI1 原始值\r\n"
                            // A shown text is text to a spreadsheet; the number beside it stays a number.
                            // The local time also as a spreadsheet takes a date and time.
                            "2026-12-25T10:21:08.500+01:00,2026-12-25 10:21:08.500,1.500,'-01.5000V,-1.5,V,22938,1,1,,1\r\n"
                            "2026-12-25T10:21:08.600+01:00,2026-12-25 10:21:08.600,1.600,,,,7,1,1,,1\r\n"));
    }

    void aFileThatCannotBeMade()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/r.csv"));
        ReadingRecorder recorder(Channels);
        const std::optional<QString> message = recorder.startFile(path, Start);
        QVERIFY(message);
        QCOMPARE(*message, QStringLiteral("记录已停止：无法写入 %1：没有那个文件或目录").arg(QDir::toNativeSeparators(path)));
        QVERIFY(!recorder.recording());
    }

    // The system's reason in the tool's words, not Qt's English or its "Unknown error".
    void aFullDiskIsSaidToBeFull()
    {
        const QString full = QStringLiteral("/dev/full");
        if (!QFile::exists(full))
            QSKIP("no /dev/full on this system");
        ReadingRecorder recorder(Channels);
        const std::optional<QString> message = recorder.startFile(full, Start);
        QVERIFY(message);
        QCOMPARE(*message, QStringLiteral("记录已停止：无法写入 /dev/full：设备上没有空间"));
        QVERIFY(!recorder.recording());
    }

    // A row that fails is taken back whole, and the reason is the system's.
    void aRowPastTheFileSizeLimit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.csv"));
        ReadingRecorder recorder(Channels);
        QVERIFY(!recorder.startFile(path, Start));
        const QByteArray header = contents(path);
        std::optional<QString> message;
        {
            const FileSizeLimit limit;
            QVERIFY(limit.active());
            message = recorder.record(Start, {{}, {}});
        }
        QVERIFY(message);
        QCOMPARE(*message, QStringLiteral("记录已停止：无法写入 %1：文件过大").arg(QDir::toNativeSeparators(path)));
        QVERIFY(!recorder.recording());
        QCOMPARE(contents(path), header);
    }

    // Removed with its folder, a file takes every write and keeps nothing: the recording
    // ends at the next row and says so.
    void aFileRemovedWhileRecording()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("logs"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("r.csv"));
        ReadingRecorder recorder(Channels);
        QVERIFY(!recorder.startFile(path, Start));
        QVERIFY(QDir(folder).removeRecursively());
        const std::optional<QString> message = recorder.record(Start, {{}, {}});
        QVERIFY(message);
        QVERIFY2(message->contains(QStringLiteral("r.csv")), qPrintable(*message));
        QVERIFY(!recorder.recording());
        QVERIFY(!recorder.record(Start, {{}, {}})); // ended: nothing more to say
    }
};

QTEST_APPLESS_MAIN(TestReadingRecorder)
#include "test_readingrecorder.moc"
