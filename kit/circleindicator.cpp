// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/circleindicator.h"

#include <QPainter>
#include <QPixmapCache>

#include <array>

CircleIndicator::CircleIndicator(QWidget *parent)
    : QWidget(parent)
    , fill_(palette().color(QPalette::Button))
    , border_(palette().color(QPalette::ButtonText))
{
    // It paints its own background: a change repaints the circle alone, not the frame and
    // the window behind it with their captions laid out again.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    QPainter(this).drawPixmap(0, 0, picture());
}

// Drawn once for each look and shared by every circle: copying it costs a fraction of
// drawing an antialiased circle, and a panel's circles have a handful of looks between them.
QPixmap CircleIndicator::picture() const
{
    const QColor background = palette().color(QPalette::Window);
    const qreal ratio = devicePixelRatioF();
    // The look's numbers as they are, not formatted: formatting them at every paint costs a
    // good part of what the picture saves.
    const std::array<quint32, 6> look{fill_.rgba(), border_.rgba(), background.rgba(), quint32(width()),
                                      quint32(height()), quint32(qRound(ratio * 100))};
    QString key = QStringLiteral("qlix-circle ");
    key.append(reinterpret_cast<const QChar *>(look.data()), qsizetype(sizeof look / sizeof(QChar)));
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_);
    const int diameter = qMin(width(), height()) - 1;
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(QRectF(rect()).center());
    painter.drawEllipse(circle);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
