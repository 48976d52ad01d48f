/*
 * Looks up a panel's input circles once by name and keeps them in input order. The length of that
 * list then sets how many inputs a poll asks for and how long the reply must be, and painting
 * walks the same list, so the three always agree.
 */
#include "panels/digital/digitalinputs.h"

#include "panels/frame/circleindicator.h"
#include "panels/frame/controltable.h"

#include "link/link.h"

#include <QPalette>

namespace {

constexpr int FirstDataByte = 3;
const QColor On{255, 0, 0};
const QColor Off{0, 255, 0};

} // namespace

DigitalInputs::DigitalInputs(const QWidget &panel, int count)
{
    for (int i = 0; i < count; ++i)
        shapes_ << &control<CircleIndicator>(panel, QStringLiteral("Shape_DI%1").arg(i));
}

FrameHeader DigitalInputs::poll(quint8 address) const
{
    return Frames::readDiscreteInputs(address, 0, quint16(shapes_.size()));
}

int DigitalInputs::replyLength() const
{
    return Frames::discreteReplyLength(int(shapes_.size()));
}

void DigitalInputs::show(const Link &reply) const
{
    for (int i = 0; i < shapes_.size(); ++i) {
        // Eight inputs share a byte, lowest bit first: input 10 is bit 2 (mask 4) of byte 3 + 1 =
        // 4.
        const bool on = reply.replyByte(FirstDataByte + i / 8) & (1 << (i % 8));
        CircleIndicator *shape = shapes_.at(i);
        shape->setFillColor(on ? On : Off);
        shape->setBorderColor(shape->palette().color(QPalette::Button));
    }
}
