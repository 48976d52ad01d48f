// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class WholeFileTest : public QObject
{
    Q_OBJECT

private slots:
    void savesAndReplacesARegularFile();
    void leavesWhatIsNoRegularFileAlone();
};

namespace {

std::optional<QString> saveText(const QString &path, const QByteArray &text)
{
    // The writer reports a short write as false. What comes back is empty on success and otherwise
    // holds the text of the failure.
    return WholeFile::save(path, [&](QIODevice &file) { return file.write(text) == text.size(); });
}

} // namespace

void WholeFileTest::savesAndReplacesARegularFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.txt"));
    QCOMPARE(saveText(path, "first"), std::nullopt);
    // The second save meets an existing file and must replace it whole; appending would leave
    // "firstsecond".
    QCOMPARE(saveText(path, "second"), std::nullopt);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("second"));
}

void WholeFileTest::leavesWhatIsNoRegularFileAlone()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Nobody reads this pipe, and a plain blocking open for writing would wait for a reader, so
    // save has to answer with a failure instead.
    const std::optional<QString> failure = saveText(pipe, "text");
    QVERIFY(failure.has_value());
    QVERIFY2(failure->contains(pipe), qPrintable(*failure));
    // A save that put a new file in the pipe's place would show here as a regular file.
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));

    QVERIFY(saveText(dir.path(), "text").has_value());
    QVERIFY(QFileInfo(dir.path()).isDir());
}

QTEST_GUILESS_MAIN(WholeFileTest)
#include "test_wholefile.moc"
