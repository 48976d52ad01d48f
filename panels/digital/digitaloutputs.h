// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QPushButton;
class QWidget;

// The Command_DO buttons of a panel. A button's caption names the next action: "ON"
// switches the output on, "OFF" switches it off. A press does what the caption says, and
// the caption turns over only once the module has confirmed the write: it never claims a
// state the module did not take.
class DigitalOutputs : public QObject
{
    Q_OBJECT

public:
    // Sends the coil write of a press and tells done whether the module confirmed it.
    using Switch = std::function<void(int output, bool on, std::function<void(bool confirmed)> done)>;

    DigitalOutputs(QWidget &panel, int count, Switch send);

private:
    struct Output {
        QPushButton *button;
        bool confirmedOn = false; // what the module last confirmed; off at first
    };

    void press(int output);
    void settled(int output, bool on, bool confirmed);
    static void showCaption(const Output &o);

    QList<Output> outputs_;
    Switch send_;
};
