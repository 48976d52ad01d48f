// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class PortFactory;
class QComboBox;

// A COM box's tool tips: the device behind each port number ("对应设备：/dev/ttyUSB0"),
// listed once, after the box is first on the screen, since the system's listing takes
// about as long as the rest of a window's start-up.
class PortTips : public QObject
{
    Q_OBJECT

public:
    // The tips go with the box.
    static void attach(QComboBox &box, const PortFactory &ports);
    // The box's tips again, now: a port number was given another device.
    static void describeAgain(QComboBox &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PortTips(QComboBox &box, const PortFactory &ports);
    void describe();

    QComboBox &box_;
    const PortFactory &ports_;
    bool described_ = false;
};
