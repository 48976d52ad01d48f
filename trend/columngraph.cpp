// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/columngraph.h"

#include "trend/pixelstrokes.h"

ColumnGraph::ColumnGraph(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{
    setAdaptiveSampling(false);
}

void ColumnGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    const QPen pen = painter->pen();
    // The bars are filled with a brush in the pen's colour, so without this exit they would show
    // even when the pen is set to draw nothing.
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0)
        return;
    const PixelStrokes strokes = pixelStrokes(lines);
    applyDefaultAntialiasingHint(painter);
    for (const QList<QPointF> &run : strokes.runs)
        drawPolyline(painter, run);
    // Whole pixels: filled as they are, with no antialiasing to blend.
    painter->setAntialiasing(false);
    // A pen would outline each rectangle and make it a pixel wider and taller than its bar.
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.color());
    painter->drawRects(strokes.bars);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
}
