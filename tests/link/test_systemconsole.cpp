// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/systemconsole.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which devices are the kernel's console, from the text the kernel publishes.
class TestSystemConsole : public QObject
{
    Q_OBJECT

private slots:
    void namesIn_data()
    {
        QTest::addColumn<QByteArray>("active");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("virtual terminal and serial port") << QByteArray("tty0 ttyS0\n") << QStringList{"tty0", "ttyS0"};
        QTest::newRow("one serial console") << QByteArray("ttyAMA0\n") << QStringList{"ttyAMA0"};
        // Leading blanks, tabs and repeated separators must not produce empty names.
        QTest::newRow("runs of blanks") << QByteArray(" hvc0\t ttyS1 \n") << QStringList{"hvc0", "ttyS1"};
        // The line break alone gives an empty list, not a list with one empty name.
        QTest::newRow("no console") << QByteArray("\n") << QStringList{};
    }

    void namesIn()
    {
        QFETCH(QByteArray, active);
        QFETCH(QStringList, expected);
        QCOMPARE(SystemConsole::namesIn(active), expected);
    }

    void devicesAreFollowedToTheirTty_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("console");
        QTest::newRow("the console tty") << "ttyS0" << true;
        QTest::newRow("a link to it") << "serial0" << true;
        QTest::newRow("another port") << "ttyUSB0" << false;
        QTest::newRow("a link to another port") << "by-id-adapter" << false;
        // ttyS1 is among the console names passed below, but no such file is created, so a
        // matching name alone is not enough.
        QTest::newRow("a device that does not exist") << "ttyS1" << false;
    }

    void devicesAreFollowedToTheirTty()
    {
        QFETCH(QString, device);
        QFETCH(bool, console);
        // A temporary directory takes the place of the device directory. Its entries are plain
        // files, so the answer rests on the path and the links, not on a real tty.
        QTemporaryDir dev;
        QVERIFY(dev.isValid());
        for (const char *name : {"ttyS0", "ttyUSB0"}) {
            QFile file(dev.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // serial0 is not in the list of names; it counts as the console only because the link is
        // followed to ttyS0. The other link leads to ttyUSB0, which is not listed.
        QVERIFY(QFile::link(dev.filePath("ttyS0"), dev.filePath("serial0")));
        QVERIFY(QFile::link(dev.filePath("ttyUSB0"), dev.filePath("by-id-adapter")));
        const QStringList names = SystemConsole::namesIn("tty0 ttyS0 ttyS1\n");
        QCOMPARE(SystemConsole::isConsole(dev.filePath(device), names), console);
    }
};

QTEST_GUILESS_MAIN(TestSystemConsole)
#include "test_systemconsole.moc"
