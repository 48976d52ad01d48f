// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/bringforward.h"

#include "kit/windowplacement.h"

#include <QWidget>

void bringForward(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    // Whole on the screen, however small it is.
    WindowPlacement::fitToScreen(window);
    window.raise();
    window.activateWindow();
}
