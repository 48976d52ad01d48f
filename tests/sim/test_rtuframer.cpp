#include "sim/rtuframer.h"

#include <QTest>

using namespace std::chrono_literals;

// How the simulator server cuts a master's byte stream into requests.
class TestRtuFramer : public QObject
{
    Q_OBJECT

private slots:
    void frames_data()
    {
        QTest::addColumn<QStringList>("heard"); // "MICROSECONDS: BYTES", times from the start
        QTest::addColumn<QStringList>("requests");
        const QString read = QStringLiteral("01 03 00 00 00 10 44 06");
        const QString other = QStringLiteral("02 03 00 00 00 10 44 35");
        QTest::newRow("whole") << QStringList{"0: " + read} << QStringList{read};
        QTest::newRow("in two parts within the gap")
            << QStringList{"0: 01 03 00 00", "3000: 00 10 44 06"} << QStringList{read};
        QTest::newRow("two back to back") << QStringList{"0: " + read + " " + other} << QStringList{read, other};
        QTest::newRow("garbage before") << QStringList{"0: 55 AA 17 " + read} << QStringList{read};
        QTest::newRow("bad CRC, then a request") << QStringList{"0: 01 03 00 00 00 10 44 07 " + other}
                                                 << QStringList{other};
        // A silence past the gap ends the part heard before it.
        QTest::newRow("part, silence, request")
            << QStringList{"0: 01 03 00 00", "10000: " + other} << QStringList{other};
        QTest::newRow("write of several registers") << QStringList{"0: 01 10 00 01 00 01 02 12 34 AA F6"}
                                                    << QStringList{"01 10 00 01 00 01 02 12 34 AA F6"};
        QTest::newRow("only a part") << QStringList{"0: 01 03 00 00 00 10 44"} << QStringList{};
    }

    void frames()
    {
        QFETCH(QStringList, heard);
        QFETCH(QStringList, requests);
        RtuFramer framer(RtuFramer::gapAt(9600));
        QStringList found;
        for (const QString &part : std::as_const(heard)) {
            const SimClock::Time at(part.section(QLatin1Char(':'), 0, 0).toLongLong());
            for (const QByteArray &request : framer.feed(QByteArray::fromHex(part.section(QLatin1Char(':'), 1).toLatin1()), at))
                found << QString::fromLatin1(request.toHex(' ').toUpper());
        }
        QCOMPARE(found, requests);
    }

    void gapIsThreeAndAHalfCharacters()
    {
        QCOMPARE(RtuFramer::gapAt(9600), 3645us);
        QCOMPARE(RtuFramer::gapAt(1200), 29166us);
        QCOMPARE(RtuFramer::gapAt(115200), 1750us); // never below 1.75 ms
    }
};

QTEST_GUILESS_MAIN(TestRtuFramer)
#include "test_rtuframer.moc"
