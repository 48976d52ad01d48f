#include "panels/digital/inputindicatorpanel.h"

#include "panels/frame/circleindicator.h"

namespace {

const QColor On{255, 0, 0};
const QColor Off{0, 255, 0};

} // namespace

InputIndicatorPanel::InputIndicatorPanel(const PanelContext &context, const QString &modelCode,
                                         std::span<const ControlSpec> controls, int inputs)
    : PanelBase(context, modelCode, controls)
{
    for (int i = 0; i < inputs; ++i)
        shapes_ << &control<CircleIndicator>(*this, QStringLiteral("Shape_DI%1").arg(i));
}

void InputIndicatorPanel::PollInputs()
{
    const auto count = quint16(shapes_.size());
    sendRead(Frames::readDiscreteInputs(slaveAddress(), 0, count));
}

void InputIndicatorPanel::decodeReply(const RegisterReply &reply)
{
    for (int i = 0; i < shapes_.size(); ++i) {
        const bool on = reply.bit(i);
        CircleIndicator *shape = shapes_.at(i);
        shape->setFillColor(on ? On : Off);
        shape->setBorderColor(shape->palette().color(QPalette::Button));
    }
}
