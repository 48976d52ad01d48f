// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/tabletext.h"
#include "monitor/trafficmodel.h"
#include "tests/monitor/trafficframes.h"

#include <QBuffer>
#include <QTest>

using Direction = TrafficFrame::Direction;
using Verdict = TrafficFrame::Verdict;

// The monitor's rows saved as text: the texts shown, tab-separated, UTF-8.
class TestTableText : public QObject
{
    Q_OBJECT

private slots:
    void writesTheRowsAsShown()
    {
        TrafficModel model;
        model.add(trafficFrame(Direction::Sent, "01 02 00 00 00 10 79 C6"));
        model.add(trafficFrame(Direction::Received, "01 02 02 05 80 BB 48", Verdict::CrcCorrect, QTime(9, 8, 7, 80)));
        // Added frames become rows only when they are shown, so without this call just the header
        // line would be written.
        model.showIncoming();
        QBuffer file;
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeTableText(file, model));
        // The request carries no verdict, so its cell stays empty and two tabs meet; the columns
        // still line up. Each line, the last one included, ends in a newline.
        const QString expected = QStringLiteral(
            "时间\t端口\t方向\t报文\t校验\t解析\n"
            "09:08:07.065\tCOM1 (/dev/ttyUSB0)\t发送\t01 02 00 00 00 10 79 C6\t\t地址 1，读离散输入 0～15（16 个）\n"
            "09:08:07.080\tCOM1 (/dev/ttyUSB0)\t接收\t01 02 02 05 80 BB 48\tCRC 正确\t地址 1，离散输入 16 位，为 1：0、2、15\n");
        QCOMPARE(file.data(), expected.toUtf8());
    }

    void deviceThatRefusesIsAFailure()
    {
        TrafficModel model;
        QBuffer file;
        // Open for reading only, the buffer rejects writes; the failure must come back as false
        // even though the model has no rows.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!writeTableText(file, model));
    }
};

QTEST_MAIN(TestTableText)
#include "test_tabletext.moc"
