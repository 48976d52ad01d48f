// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/systemconsole.h"
#include "tests/support/devicenode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A tty class as sysfs publishes it: one folder per tty with its numbers in "dev".
bool publish(const QDir &ttyClass, const QString &name, const QByteArray &numbers)
{
    QFile dev(ttyClass.filePath(name + QStringLiteral("/dev")));
    // mkpath has to run before open, since QFile creates no missing folders; the && keeps that
    // order and stops at the first failure. A short write counts as a failure too.
    return ttyClass.mkpath(name) && dev.open(QIODevice::WriteOnly) && dev.write(numbers) == numbers.size();
}

} // namespace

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
        // The leading blank, the tab and the blank before the line break must yield no empty
        // names, so just two entries are expected.
        QTest::newRow("runs of blanks") << QByteArray(" hvc0\t ttyS1 \n") << QStringList{"hvc0", "ttyS1"};
        // A lone line break gives an empty list, not a list holding one empty name.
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
        // ttyS1 is among the console names this test passes in, but no such file is made: the name
        // alone must not be enough.
        QTest::newRow("a device that does not exist") << "ttyS1" << false;
    }

    void devicesAreFollowedToTheirTty()
    {
        QFETCH(QString, device);
        QFETCH(bool, console);
        QTemporaryDir dev;
        QVERIFY(dev.isValid());
        // Plain files stand in for the ttys. They carry no device numbers, so the answer rests on
        // the name a path ends at once its links are followed.
        for (const char *name : {"ttyS0", "ttyUSB0"}) {
            QFile file(dev.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(dev.filePath("ttyS0"), dev.filePath("serial0")));
        QVERIFY(QFile::link(dev.filePath("ttyUSB0"), dev.filePath("by-id-adapter")));
        // The numbers stay empty, so a match can come from the names only. serial0 is not among
        // them and counts as a console just because it leads to ttyS0.
        const SystemConsole::Consoles consoles{SystemConsole::namesIn("tty0 ttyS0 ttyS1\n"), {}};
        QCOMPARE(SystemConsole::isConsole(dev.filePath(device), consoles), console);
    }

    void numbersAreReadFromTheTtyClass()
    {
        QTemporaryDir sys;
        QVERIFY(sys.isValid());
        const QDir ttyClass(sys.path());
        // ttyAMA0 gets no folder and ttyS1 a text that is no pair of numbers: two cases of numbers
        // that cannot be read.
        QVERIFY(publish(ttyClass, "console", "5:1\n") && publish(ttyClass, "tty0", "4:0\n")
                && publish(ttyClass, "ttyS0", "4:64\n") && publish(ttyClass, "ttyS1", "garbled\n"));
        const SystemConsole::Consoles consoles =
            SystemConsole::named({"console", "tty0", "ttyS0", "ttyS1", "ttyAMA0"}, ttyClass.path());
        QCOMPARE(consoles.names, QStringList({"console", "tty0", "ttyS0", "ttyS1", "ttyAMA0"}));
        // What cannot be read stays a console by name alone.
        const QList<SystemConsole::DeviceNumbers> expected{{5, 1, 1}, {4, 0, 63}, {4, 64, 64}};
        // Five names give three entries, in the order of the names. Each holds the major number,
        // then the first and last minor: "4:64" becomes 64 to 64, while tty0's "4:0" is widened to
        // 0 to 63.
        QVERIFY(consoles.numbers == expected);
    }

    // A node made with a console's numbers is that console, whatever it is called.
    void nodesAreKnownByTheirNumbers_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<unsigned>("majorNumber");
        QTest::addColumn<unsigned>("minorNumber");
        QTest::addColumn<bool>("console");
        QTest::newRow("/dev/console") << "ttyS0" << 5u << 1u << true;
        QTest::newRow("the serial console") << "ttyS0" << 4u << 64u << true;
        // The major number matches, but ttyS0 covers minor 64 alone, so 65 falls outside.
        QTest::newRow("the serial port beside it") << "ttyS0" << 4u << 65u << false;
        QTest::newRow("the terminal in front") << "tty0 ttyS0" << 4u << 0u << true;
        QTest::newRow("a terminal that may come to the front") << "tty0" << 4u << 7u << true;
        // The same numbers as in the row above, but tty0 is not active here, so its range 0 to 63
        // is not in the list.
        QTest::newRow("a terminal, the console being serial") << "ttyS0" << 4u << 7u << false;
        QTest::newRow("a USB adapter") << "tty0 ttyS0" << 188u << 0u << false;
        QTest::newRow("the controlling terminal") << "tty0 ttyS0" << 5u << 0u << false;
    }

    void nodesAreKnownByTheirNumbers()
    {
        QFETCH(QString, active);
        QFETCH(unsigned, majorNumber);
        QFETCH(unsigned, minorNumber);
        QFETCH(bool, console);
        QTemporaryDir sys;
        QTemporaryDir dev;
        QVERIFY(sys.isValid() && dev.isValid());
        const QDir ttyClass(sys.path());
        QVERIFY(publish(ttyClass, "console", "5:1\n") && publish(ttyClass, "tty0", "4:0\n")
                && publish(ttyClass, "ttyS0", "4:64\n"));
        // No console is called "line", so only the numbers can make the answer true.
        const QString node = dev.filePath(QStringLiteral("line"));
        // Making a device node usually takes privileges the test may not have; the row is then
        // skipped with the reason, not failed.
        if (const QString refused = makeCharacterDevice(node, majorNumber, minorNumber); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QVERIFY(QFile::link(node, dev.filePath(QStringLiteral("byName"))));
        // "console" is put in front of the active names in each row, which is why 5:1 is expected
        // to match even where only ttyS0 is active.
        const SystemConsole::Consoles consoles =
            SystemConsole::named(QStringList{"console"} + SystemConsole::namesIn(active.toUtf8()), ttyClass.path());
        QCOMPARE(SystemConsole::isConsole(node, consoles), console);
        QCOMPARE(SystemConsole::isConsole(dev.filePath(QStringLiteral("byName")), consoles), console);
    }
};

QTEST_GUILESS_MAIN(TestSystemConsole)
#include "test_systemconsole.moc"
