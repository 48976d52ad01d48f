// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/digital/inputindicatorpanel.h"

#include "kit/circleindicator.h"

#include "readings/modelreadings.h"

namespace {

const QColor On{255, 0, 0};
const QColor Off{0, 255, 0};

} // namespace

InputIndicatorPanel::InputIndicatorPanel(const PanelContext &context, const QString &modelCode,
                                         std::span<const ControlSpec> controls)
    : PanelBase(context, modelCode, controls)
{
    // The model's channel count decides how many circles are looked up, so the control table must
    // hold Shape_DI0 up to that count minus one. The base constructor has built them by this
    // point.
    for (int i = 0; i < int(ModelReadings::of(modelCode)->channels.size()); ++i)
        shapes_ << &control<CircleIndicator>(*this, QStringLiteral("Shape_DI%1").arg(i));
}

void InputIndicatorPanel::showReadings(const ChannelReadings &inputs)
{
    // The circles sit in one frame and share its palette: its button face is looked up once
    // a reply, not once a circle.
    const QColor buttonFace = shapes_.first()->palette().color(QPalette::Button);
    for (int i = 0; i < shapes_.size(); ++i) {
        const bool on = inputs.at(i).raw != 0;
        CircleIndicator *shape = shapes_.at(i);
        shape->setFillColor(on ? On : Off);
        shape->setBorderColor(buttonFace);
    }
}
