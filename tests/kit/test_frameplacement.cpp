// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows' frames go on a screen's available area: whole, beside another, off another.

#include "kit/frameplacement.h"

#include <QTest>

namespace {

// QRect takes x, y, width and height, so this area ends before x = 1366 and QRect::right() gives
// 1365. The expected edges below are x plus width.
const QRect Wide(0, 0, 1366, 768);  // a laptop's screen
const QRect Tall(0, 0, 1280, 1024); // an office screen
const QSize MainWindow(663, 485);   // the main window's frame
const QSize BusWindow(922, 472);    // the demo's bus window's frame

} // namespace

// Each _data slot fills a table that Qt Test feeds row by row to the slot of the same name without
// the suffix; QFETCH finds a value by its column's name and type, so the two must agree. The rows
// are plain rectangles, so no window or real screen is involved.
class TestFramePlacement : public QObject
{
    Q_OBJECT

private slots:
    // A frame is moved only as far as needed and keeps its size if it fits; a side longer than the
    // area's is cut to it.
    void within_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("fits") << Wide << QRect(100, 50, 663, 485) << QRect(100, 50, 663, 485);
        // The frame would end at 1563, so x drops to 1366 - 663 = 703.
        QTest::newRow("over the right edge") << Wide << QRect(900, 50, 663, 485) << QRect(703, 50, 663, 485);
        QTest::newRow("over the top-left corner") << Tall << QRect(-30, -10, 663, 485) << QRect(0, 0, 663, 485);
        // The height of 812 is cut to 768 and y goes to 0, while x stays because 200 + 1042 fits
        // in 1366.
        QTest::newRow("taller than the area") << Wide << QRect(200, 100, 1042, 712 + 100)
                                              << QRect(200, 0, 1042, 768);
        QTest::newRow("larger than the area") << QRect(0, 0, 1093, 614) << QRect(40, 40, 1042, 712)
                                              << QRect(40, 0, 1042, 614);
        QTest::newRow("beside a panel on the left") << QRect(48, 0, 1318, 768) << QRect(0, 0, 663, 485)
                                                    << QRect(48, 0, 663, 485);
        // The area ends at 984, so the lowest y for this height is 984 - 485 = 499.
        QTest::newRow("above a panel at the bottom") << QRect(0, 0, 1280, 984) << QRect(0, 700, 663, 485)
                                                     << QRect(0, 499, 663, 485);
    }

    void within()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(FramePlacement::within(area, frame), fitted);
    }

    // The expected places leave 8 pixels between the frames: with the other at x = 0, the new one
    // starts at 0 + 663 + 8 = 671. The other frame stays put if a side has room for the size and
    // that gap.
    void beside_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("other");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<QRect>("otherAfter");
        const QRect atLeft(QPoint(0, 100), MainWindow);
        QTest::newRow("room on the right") << Wide << atLeft << QSize(600, 400) << QRect(671, 100, 600, 400) << atLeft;
        const QRect atRight(QPoint(700, 100), MainWindow);
        QTest::newRow("room on the left") << Wide << atRight << QSize(600, 400) << QRect(92, 100, 600, 400)
                                          << atRight;
        const QRect centredWide(QPoint(351, 141), MainWindow);
        // Neither side has room, but 663 + 8 + 690 = 1361 fits in 1366. The 5 spare pixels are
        // split, 2 going to the left, so the other moves to x = 2.
        QTest::newRow("room on the screen, side by side")
            << Wide << centredWide << QSize(690, 472) << QRect(673, 141, 690, 472) << QRect(QPoint(2, 141), MainWindow);
        const QRect high(QPoint(308, 40), MainWindow);
        QTest::newRow("room below") << Tall << high << BusWindow << QRect(308, 533, 922, 472) << high;
        const QRect low(QPoint(308, 500), MainWindow);
        QTest::newRow("room above") << Tall << low << QSize(922, 400) << QRect(308, 92, 922, 400) << low;
        const QRect centredTall(QPoint(308, 269), MainWindow);
        // Side by side would need 1593 of 1280 pixels, but stacked they need 485 + 8 + 472 = 965
        // of 1024. Of the 59 spare, 29 go above.
        QTest::newRow("1280x1024: room on the screen, one above the other")
            << Tall << centredTall << BusWindow << QRect(308, 522, 922, 472) << QRect(QPoint(308, 29), MainWindow);
        // The other moves to the left edge and the new frame gets what remains: 1366 - 671 = 695
        // of its 922 pixels.
        QTest::newRow("1366x768: no room, cut beside")
            << Wide << centredWide << BusWindow << QRect(671, 141, 695, 472) << QRect(QPoint(0, 141), MainWindow);
        // Here the cut is in height, 1000 - 493 = 507; beside the other only 129 pixels of width
        // would remain.
        QTest::newRow("no room, cut below") << QRect(0, 0, 800, 1000) << QRect(QPoint(68, 200), MainWindow)
                                            << QSize(922, 600) << QRect(0, 493, 800, 507)
                                            << QRect(QPoint(68, 0), MainWindow);
        QTest::newRow("beside a panel on the left") << QRect(48, 0, 1318, 768) << QRect(QPoint(48, 0), MainWindow)
                                                    << QSize(600, 400) << QRect(719, 0, 600, 400)
                                                    << QRect(QPoint(48, 0), MainWindow);
        // The other is first brought inside, to (0, 768 - 485 = 283), and the new frame is placed
        // from there.
        QTest::newRow("other off the area first") << Wide << QRect(QPoint(-100, 400), MainWindow) << QSize(600, 400)
                                                  << QRect(671, 283, 600, 400) << QRect(QPoint(0, 283), MainWindow);
        // With nothing left to share, the new frame is centred over the other: (1366 - 600) / 2 =
        // 383 and (768 - 400) / 2 = 184.
        QTest::newRow("other fills the area") << Wide << Wide << QSize(600, 400) << QRect(383, 184, 600, 400)
                                              << Wide;
    }

    void beside()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, other);
        QFETCH(QSize, size);
        QFETCH(QRect, placed);
        QFETCH(QRect, otherAfter);
        const FramePlacement::Pair pair = FramePlacement::beside(area, other, size);
        QCOMPARE(pair.placed, placed);
        QCOMPARE(pair.other, otherAfter);
        QVERIFY(area.contains(pair.placed));
        QVERIFY(area.contains(pair.other));
        // An other that fills the area is exempt, since any frame inside the area must overlap it.
        if (pair.other != area)
            QVERIFY(!pair.placed.intersects(pair.other));
    }

    // Unlike the pairs above, a cleared frame keeps no gap: it stops edge to edge with the avoided
    // one, and its size never changes.
    void clearOf_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("avoid");
        QTest::addColumn<QRect>("cleared");
        const QRect busBeside(671, 141, 695, 472);
        QTest::newRow("clear already") << Wide << QRect(0, 200, 665, 337) << busBeside << QRect(0, 200, 665, 337);
        QTest::newRow("1366x768: a panel left of the bus window")
            << Wide << QRect(350, 200, 665, 337) << busBeside << QRect(6, 200, 665, 337);
        // Only upwards is there room: 522 - 337 = 185.
        QTest::newRow("1280x1024: a panel above the bus window")
            << Tall << QRect(307, 343, 665, 337) << QRect(308, 522, 922, 472) << QRect(307, 185, 665, 337);
        // Moving right takes 650 - 520 = 130 pixels, moving left 170.
        QTest::newRow("the shorter way, right") << Wide << QRect(520, 100, 200, 100) << QRect(550, 0, 100, 768)
                                                << QRect(650, 100, 200, 100);
        QTest::newRow("the shorter way, left") << Wide << QRect(480, 100, 200, 100) << QRect(550, 0, 100, 768)
                                               << QRect(350, 100, 200, 100);
        QTest::newRow("no room: left over it") << Wide << QRect(300, 200, 700, 300) << QRect(200, 0, 900, 768)
                                               << QRect(300, 200, 700, 300);
        // The frame covers x up to 670 and the avoided one starts at 671, so they share no pixel.
        QTest::newRow("touching is clear") << Wide << QRect(0, 0, 671, 300) << busBeside << QRect(0, 0, 671, 300);
    }

    void clearOf()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, frame);
        QFETCH(QRect, avoid);
        QFETCH(QRect, cleared);
        QCOMPARE(FramePlacement::clearOf(area, frame, avoid), cleared);
    }
};

// No application object is created, which suffices for arithmetic on QRect and QSize.
QTEST_APPLESS_MAIN(TestFramePlacement)
#include "test_frameplacement.moc"
