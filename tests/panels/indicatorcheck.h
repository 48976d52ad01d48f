// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/circleindicator.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

// The look of an input circle: before any answer, and red for 1 or green for 0 after one.
namespace IndicatorCheck {

inline CircleIndicator &shape(const QWidget &panel, int input)
{
    return *panel.findChild<CircleIndicator *>(QStringLiteral("Shape_DI%1").arg(input));
}

inline void expectStartLook(const QWidget &panel, int inputs)
{
    const QPalette palette = QApplication::palette();
    for (int i = 0; i < inputs; ++i) {
        QCOMPARE(shape(panel, i).fillColor(), palette.color(QPalette::Button));
        QCOMPARE(shape(panel, i).borderColor(), palette.color(QPalette::ButtonText));
    }
}

// Bit i of `states` is input i.
inline void expectStates(const QWidget &panel, int inputs, quint32 states)
{
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    for (int i = 0; i < inputs; ++i) {
        const QColor expected = (states >> i) & 1 ? QColor(255, 0, 0) : QColor(0, 255, 0);
        QVERIFY2(shape(panel, i).fillColor() == expected, qPrintable(QStringLiteral("Shape_DI%1").arg(i)));
        QCOMPARE(shape(panel, i).borderColor(), buttonFace);
    }
}

} // namespace IndicatorCheck
