// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QPushButton;
class QWidget;

// The Command_DO buttons of a panel. A button's caption names the next action: "ON"
// switches the output on, "OFF" switches it off. It turns over at a press, and once no
// press of it waits any more, it names what the last write that left the port did.
class DigitalOutputs : public QObject
{
    Q_OBJECT

public:
    // Sends the coil write of a press and tells done whether it left the port.
    using Switch = std::function<void(int output, bool on, std::function<void(bool sent)> done)>;

    DigitalOutputs(QWidget &panel, int count, Switch send);

private:
    struct Output {
        QPushButton *button;
        bool shownOn = false; // what the caption claims: on once a press asked for it
        bool sentOn = false;  // what the last write that left the port did; off at first
        int pending = 0;     // presses whose write has not settled yet
    };

    void press(int output);
    void settled(int output, bool on, bool sent);
    static void showCaption(const Output &o);

    QList<Output> outputs_;
    Switch send_;
};
