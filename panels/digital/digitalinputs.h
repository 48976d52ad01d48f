#pragma once

#include "link/frames.h"

#include <QList>

class CircleIndicator;
class Link;
class QWidget;

// The Shape_DI circles of a panel and how they are read: one FC 2 read of inputs
// 0 … count-1, whose reply carries input k in bit k % 8 of byte 3 + k / 8.
class DigitalInputs
{
public:
    DigitalInputs(const QWidget &panel, int count);

    [[nodiscard]] FrameHeader poll(quint8 address) const;
    [[nodiscard]] int replyLength() const;
    // Paints every circle from a reply that passed CheckReply: red for 1, green for 0.
    void show(const Link &reply) const;

private:
    QList<CircleIndicator *> shapes_;
};
