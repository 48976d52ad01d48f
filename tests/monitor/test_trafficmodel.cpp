// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/trafficmodel.h"
#include "tests/monitor/trafficframes.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Direction = TrafficFrame::Direction;
using Verdict = TrafficFrame::Verdict;

namespace {

// Feeds hand-made frames to the traffic table model and reads the outcome back as cell texts. A
// frame passed to add() does not become a row at once: it waits until showIncoming() runs, the
// model's timer fires or a pause begins. The tests therefore add first, show next and compare
// last. The helpers flatten one row or one column into a string list, so a single comparison
// covers content and order together.
QStringList row(const TrafficModel &model, int r)
{
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.index(r, c).data().toString();
    return cells;
}

// Reads the table from top to bottom, so the list tells which frames are left and in what order.
// With the frames of addNumbered() each text is that frame's number.
QStringList bytesColumn(const TrafficModel &model)
{
    QStringList bytes;
    for (int r = 0; r < model.rowCount(); ++r)
        bytes << model.index(r, TrafficModel::BytesColumn).data().toString();
    return bytes;
}

// Frames told apart by their one byte: "01", "02", …
void addNumbered(TrafficModel &model, int first, int last)
{
    // The number becomes two hex digits: 5 gives "5", padded to "05". Up to 255 this is one byte
    // per frame. The temporary byte array behind constData() lives until the end of the statement,
    // thus past the call that reads it.
    for (int n = first; n <= last; ++n)
        model.add(trafficFrame(Direction::Sent, QByteArray::number(n, 16).rightJustified(2, '0').constData()));
}

} // namespace

// The monitor's rows: their texts, the bound on how many are kept, pause and clear.
class TestTrafficModel : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a frame with the six texts expected for it, in column order. Verdicts are
    // handed in with the frame, so nothing here depends on a CRC being calculated.
    void rowTexts_data()
    {
        QTest::addColumn<TrafficFrame>("frame");
        QTest::addColumn<QStringList>("cells");
        // The request asks for 00 10, that is 16 registers from 0, hence 0 to 15. Verdict::None
        // must leave the check column empty. The milliseconds are 65 and have to be padded to
        // ".065".
        QTest::newRow("request")
            << trafficFrame(Direction::Sent, "01 03 00 00 00 10 44 06")
            << QStringList{"09:08:07.065", "COM1 (/dev/ttyUSB0)", "发送", "01 03 00 00 00 10 44 06", "",
                           "地址 1，读保持寄存器 0～15（16 个）"};
        // The two data bytes are 05 and 80, lowest bit first: 05 sets inputs 0 and 2, and bit 7 of
        // the second byte is input 8 + 7 = 15. The time is the last millisecond of a day.
        QTest::newRow("reply") << trafficFrame(Direction::Received, "01 02 02 05 80 BB 48", Verdict::CrcCorrect,
                                               QTime(23, 59, 59, 999))
                               << QStringList{"23:59:59.999", "COM1 (/dev/ttyUSB0)", "接收", "01 02 02 05 80 BB 48",
                                              "CRC 正确", "地址 1，离散输入 16 位，为 1：0、2、15"};
        // Only the last byte differs from the row above. The summary is still expected in full, so
        // a wrong CRC shows in the check column alone.
        QTest::newRow("crc wrong") << trafficFrame(Direction::Received, "01 02 02 05 80 BB 49", Verdict::CrcWrong)
                                   << QStringList{"09:08:07.065", "COM1 (/dev/ttyUSB0)", "接收", "01 02 02 05 80 BB 49",
                                                  "CRC 错误", "地址 1，离散输入 16 位，为 1：0、2、15"};
        // The byte count 02 promises two data bytes, which makes 3 + 2 + 2 = 7 bytes with the CRC.
        // Only 3 arrived, and the summary has to give both numbers.
        QTest::newRow("cut short") << trafficFrame(Direction::Received, "01 02 02", Verdict::CutShort)
                                   << QStringList{"09:08:07.065", "COM1 (/dev/ttyUSB0)", "接收", "01 02 02", "截断",
                                                  "地址 1，离散输入应答不完整：应为 7 字节，收到 3 字节"};
        // A gateway's frames as RTU frames, their MBAP header decoded before the summary.
        QTest::newRow("gateway request")
            << gatewayFrame(Direction::Sent, "01 03 00 00 00 10 44 06", "01 2C 00 00 00 06 01")
            << QStringList{"09:08:07.065", "COM1 (mbtcp://plc-7:502)", "发送", "01 03 00 00 00 10 44 06", "",
                           "MBAP 事务 300，长度 6，单元 1；地址 1，读保持寄存器 0～15（16 个）"};
        // The transaction is 01 2C, or 256 + 44 = 300. The length counts the frame from its
        // address on without the CRC: 7 - 2 = 5.
        QTest::newRow("gateway reply") << gatewayFrame(Direction::Received, "01 02 02 05 80 BB 48", "01 2C 00 00 00 05 01",
                                                       Verdict::MbapCorrect)
                                       << QStringList{"09:08:07.065", "COM1 (mbtcp://plc-7:502)", "接收",
                                                      "01 02 02 05 80 BB 48", "MBAP 正确",
                                                      "MBAP 事务 300，长度 5，单元 1；地址 1，离散输入 16 位，为 1：0、2、15"};
        // 01 2D is 301. The transaction number appears in the summary, so it can be compared by
        // eye with that of the request.
        QTest::newRow("gateway reply of another transaction")
            << gatewayFrame(Direction::Received, "01 02 02 05 80 BB 48", "01 2D 00 00 00 05 01", Verdict::MbapWrong)
            << QStringList{"09:08:07.065", "COM1 (mbtcp://plc-7:502)", "接收", "01 02 02 05 80 BB 48", "MBAP 错误",
                           "MBAP 事务 301，长度 5，单元 1；地址 1，离散输入 16 位，为 1：0、2、15"};
        // A protocol other than 0 is what is wrong: it is shown.
        QTest::newRow("gateway reply of another protocol")
            << gatewayFrame(Direction::Received, "01 02 02 05 80 BB 48", "01 2C 00 01 00 05 01", Verdict::MbapWrong)
            << QStringList{"09:08:07.065", "COM1 (mbtcp://plc-7:502)", "接收", "01 02 02 05 80 BB 48", "MBAP 错误",
                           "MBAP 事务 300，协议 1，长度 5，单元 1；地址 1，离散输入 16 位，为 1：0、2、15"};
    }

    void rowTexts()
    {
        QFETCH(TrafficFrame, frame);
        QFETCH(QStringList, cells);
        TrafficModel model;
        model.add(frame);
        // Without this call the frame would still be waiting and the row count would be 0.
        model.showIncoming();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(row(model, 0), cells);
        QStringList headers;
        for (int c = 0; c < model.columnCount(); ++c)
            headers << model.headerData(c, Qt::Horizontal).toString();
        // The headers must stand in the same order as the cells of the data rows. The parentheses
        // around the list are needed: the macro would take the commas inside bare braces as
        // separators between its arguments.
        QCOMPARE(headers, QStringList({"时间", "端口", "方向", "报文", "校验", "解析"}));
    }

    void framesWaitForTheShowTimer()
    {
        TrafficModel model;
        // The timer is found by its object name, which is therefore part of what this test relies
        // on.
        auto *timer = model.findChild<QTimer *>(QStringLiteral("ShowTimer"));
        QVERIFY(timer);
        addNumbered(model, 1, 2);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->intervalAsDuration(), TrafficModel::ShowPeriod);
        // The spy starts after the frames were added, so it counts only what showing them emits.
        QSignalSpy status(&model, &TrafficModel::statusChanged);
        // Fires the timer's signal by name, which spares the test the wait for the real period.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(bytesColumn(model), QStringList({"01", "02"}));
        // Two frames shown together announce one change, not one for each frame.
        QCOMPARE(status.size(), 1);
    }

    void oldestGoBeyondTheCapacity_data()
    {
        QTest::addColumn<QList<int>>("batches"); // frames shown together
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("fits") << QList<int>{3} << QStringList{"01", "02", "03"};
        QTest::newRow("one over") << QList<int>{3, 1} << QStringList{"02", "03", "04"};
        QTest::newRow("some over") << QList<int>{2, 2, 1} << QStringList{"03", "04", "05"};
        QTest::newRow("one batch over") << QList<int>{5} << QStringList{"03", "04", "05"};
        // The second batch of four is itself larger than the capacity of 3. Both older rows and
        // the batch's own first frame, 03, have to go, which leaves 04 to 06.
        QTest::newRow("all replaced") << QList<int>{2, 4} << QStringList{"04", "05", "06"};
    }

    void oldestGoBeyondTheCapacity()
    {
        QFETCH(QList<int>, batches);
        QFETCH(QStringList, kept);
        // A capacity of 3 keeps the expected lists short and lets one extra frame reach the bound.
        TrafficModel model(3);
        int next = 1;
        for (const int size : batches) {
            // Numbers run on across batches: sizes 2, 2 and 1 add 1 to 2, 3 to 4 and 5 to 5.
            addNumbered(model, next, next + size - 1);
            next += size;
            model.showIncoming();
            // Checked after each batch, since a table that outgrew the bound for a while could
            // still end with the right rows.
            QVERIFY(model.rowCount() <= 3);
        }
        QCOMPARE(bytesColumn(model), kept);
    }

    void pauseCountsWhatItMisses()
    {
        TrafficModel model;
        addNumbered(model, 1, 1);
        model.setPaused(true); // what came before the pause is shown
        QCOMPARE(bytesColumn(model), QStringList({"01"}));
        addNumbered(model, 2, 4);
        model.showIncoming();
        QCOMPARE(bytesColumn(model), QStringList({"01"}));
        // Frames 2, 3 and 4 came during the pause. They are counted but do not become rows, even
        // though showIncoming() was called.
        QCOMPARE(model.missed(), 3);
        model.setPaused(false);
        QCOMPARE(model.missed(), 0);
        addNumbered(model, 5, 5);
        model.showIncoming();
        // Frames missed in the pause are not brought back on resuming: 05 follows 01 directly.
        QCOMPARE(bytesColumn(model), QStringList({"01", "05"}));
    }

    void clearForgetsEverything()
    {
        TrafficModel model;
        addNumbered(model, 1, 2);
        model.showIncoming();
        addNumbered(model, 3, 3); // still waiting to be shown
        model.clear();
        // Shows once more after clearing. Had clear() dropped only the rows, the waiting frame 03
        // would turn up here.
        model.showIncoming();
        QCOMPARE(model.rowCount(), 0);
        model.setPaused(true);
        addNumbered(model, 4, 4);
        QCOMPARE(model.missed(), 1);
        model.clear();
        QCOMPARE(model.missed(), 0);
        // Clearing resets the count of missed frames but does not end the pause.
        QVERIFY(model.paused());
    }
};

QTEST_MAIN(TestTrafficModel)
#include "test_trafficmodel.moc"
