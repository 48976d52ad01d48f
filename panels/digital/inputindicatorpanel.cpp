#include "panels/digital/inputindicatorpanel.h"

#include "panels/frame/circleindicator.h"

namespace {

constexpr int FirstDataByte = 3;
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
    link().SendRequest(Frames::readDiscreteInputs(slaveAddress(), 0, count), Frames::discreteReplyLength(count));
}

void InputIndicatorPanel::decodeReply()
{
    for (int i = 0; i < shapes_.size(); ++i) {
        const bool on = link().replyByte(FirstDataByte + i / 8) & (1 << (i % 8));
        CircleIndicator *shape = shapes_.at(i);
        shape->setFillColor(on ? On : Off);
        shape->setBorderColor(shape->palette().color(QPalette::Button));
    }
}
