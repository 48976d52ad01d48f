// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/bringforward.h"

#include <QWidget>

// Makes the window visible first, un-minimizing it if needed, then raises and activates it.
void bringForward(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}
