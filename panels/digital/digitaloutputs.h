#pragma once

#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

// The Command_DO buttons of a panel. A button's caption is the panel's only record of its
// output and names the next action: "ON" switches the output on, "OFF" switches it off.
class DigitalOutputs : public QObject
{
    Q_OBJECT

public:
    DigitalOutputs(QWidget &panel, int count);

signals:
    // A press, after its caption has turned over; the panel sends the coil write.
    void switchRequested(int output, bool on);

private:
    void press(int output);

    QList<QPushButton *> buttons_;
};
