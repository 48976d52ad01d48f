/*
 * Draws a filled circle centred in its widget. The setters store a colour and ask for a repaint
 * through update(), and the painting itself happens later in paintEvent from the two stored
 * colours, so setting both together normally costs one repaint.
 */
#include "panels/frame/circleindicator.h"

#include <QPainter>

CircleIndicator::CircleIndicator(QWidget *parent)
    : QWidget(parent)
    , fill_(palette().color(QPalette::Button))
    , border_(palette().color(QPalette::ButtonText))
{
}

// A polled panel sets every circle on every reply; only a change is worth a repaint.
void CircleIndicator::setFillColor(const QColor &color)
{
    if (color == fill_)
        return;
    fill_ = color;
    update();
}

void CircleIndicator::setBorderColor(const QColor &color)
{
    if (color == border_)
        return;
    border_ = color;
    update();
}

void CircleIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_);
    // The pen reaches half a pixel beyond the outline on each side: in a 41 × 25 widget the
    // diameter 24 plus the pen fills the height of 25 exactly.
    const int diameter = qMin(width(), height()) - 1;
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(QRectF(rect()).center());
    painter.drawEllipse(circle);
}
