// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QRect>

// How a line given in pixels is drawn: where its points lie a pixel column or less apart,
// as bars, one per column from the lowest to the highest pixel the line passes there
// (neighbouring bars of the same extent as one rectangle); elsewhere as strokes. A dense
// line (more readings than pixels) is then a row of filled rectangles instead of a stroke
// up and down every column, which a raster painter draws pixel by pixel. A NaN point breaks
// the line.
struct PixelStrokes {
    QList<QRect> bars;
    QList<QList<QPointF>> runs; // polylines of two points or more
};

[[nodiscard]] PixelStrokes pixelStrokes(const QList<QPointF> &line);
