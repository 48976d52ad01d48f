// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// The two ways a module takes a new address and rate: both in register 0 with one button,
// or register 11 and register 12 with a button each. The two-button form comes with two
// sets of control names; the numbered one keeps the port open after its address write.
enum class ConfigDesign {
    OneButton,         // Combo_Addr, Combo_Baud, Command_Config
    TwoButtonNumbered, // Combo1 + Command2 (address), Combo2 + Command1 (rate)
    TwoButtonNamed,    // Combo_Addr + Command_Addr, Combo_Baud + Command_Baud
};

// Where the controls sit inside the configuration frame, from the frame's corner.
struct ConfigInnerLayout {
    QPoint addressLabel;
    QPoint rateLabel;
    QPoint addressBox;
    QPoint rateBox;
    QPoint addressButton; // the one button of the one-button design
    QPoint rateButton;    // two-button design only
    int buttonWidth = 73;
};

// One panel's configuration frame: its design, caption, place in the panel and inner layout.
struct ConfigPlacement {
    ConfigDesign design;
    const char *caption; // marked for translation in the ConfigFrame context, translated where shown
    QRect frame;
    ConfigInnerLayout inner;
};
