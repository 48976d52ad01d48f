// SPDX-License-Identifier: GPL-3.0-or-later
// A COM box's tool tips: the device of each port, listed once after the box is first shown,
// and what was typed in the box meanwhile stays.

#include "kit/porttips.h"
#include "tests/support/fakecommport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

class TestPortTips : public QObject
{
    Q_OBJECT

private slots:
    void listedOnceAfterTheFirstShow()
    {
        FakePortFactory ports;
        QComboBox box;
        box.addItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
        box.setEditable(true);
        PortTips::attach(box, ports);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ports.listings, 0); // not before it is on the screen

        box.show();
        box.setEditText(QStringLiteral("COM7"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ports.listings, 1);
        QCOMPARE(box.itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("对应设备：fake2"));
        QCOMPARE(box.currentText(), QStringLiteral("COM7"));

        box.hide();
        box.show();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ports.listings, 1);
    }
};

QTEST_MAIN(TestPortTips)
#include "test_porttips.moc"
