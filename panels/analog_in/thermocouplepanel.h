// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <array>

class QComboBox;
class QLineEdit;

// The panel of the eight-channel thermocouple module 2424: the channel types are read
// once as the panel loads and set channel by channel; while reading is on, every tick
// reads the eight temperatures and the cold junction.
class ThermocouplePanel : public PanelBase
{
    Q_OBJECT

public:
    explicit ThermocouplePanel(const PanelContext &context);

protected:
    void loadTimeRead() override;
    void showReadings(const ChannelReadings &readings) override;
    void showSettings(const RegisterReply &reply) override;

private:
    struct Row {
        QComboBox *typeBox;
        QLineEdit *valueBox;
    };

    void readTypes();
    void setType(int channel, quint16 typeRegister);
    void showReadingState(bool reading);

    std::array<Row, 8> rows_{};
    QLineEdit *Text_Temp;
};
