// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include "link/frames.h"

#include <vector>

// A panel of any model row with just what the frame itself handles: the exit button, the
// row's reading toggle, nine value boxes, and a load-time read that counts its calls.
// It shows what the frame does for the panels of models that have no class here.
class ProbePanel : public PanelBase
{
public:
    ProbePanel(const PanelContext &context, const QString &code)
        : PanelBase(context, code, controls(code))
    {
    }

    int loadReads = 0;

protected:
    void loadTimeRead() override
    {
        ++loadReads;
        (void)readSettings(Frames::readHoldingRegisters(slaveAddress(), 16, 8));
    }

private:
    static std::vector<ControlSpec> controls(const QString &code)
    {
        std::vector<ControlSpec> table{
            {ControlSpec::Button, QStringLiteral("Command_Exit"), QStringLiteral("退    出"), {568, 272, 73, 25}},
        };
        const QString toggle = PanelModel::of(code).readingToggle;
        if (!toggle.isEmpty())
            table.push_back({ControlSpec::Button, toggle, QStringLiteral("读    取"), {568, 232, 73, 25}});
        for (int i = 0; i < 9; ++i)
            table.push_back({ControlSpec::TextBox, QStringLiteral("Text_Ch%1").arg(i), QString(), {16 + 64 * i, 16, 57, 21}});
        return table;
    }
};
