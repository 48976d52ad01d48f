// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

// A graph whose line is drawn as pixelStrokes() lays it out: bars where its points lie a
// pixel column apart or less, strokes elsewhere. Its data is what pixelColumns() gives for
// the shown time, so QCustomPlot's own sampling (which would fold a break into the values
// beside it) is off.
class ColumnGraph : public QCPGraph
{
    Q_OBJECT

public:
    ColumnGraph(QCPAxis *keyAxis, QCPAxis *valueAxis);

protected:
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
};
