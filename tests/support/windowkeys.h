// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

// A key where the window system delivers it: to window, once it is the active one.
inline void pressIn(QWidget &window, const QKeySequence &key)
{
    window.activateWindow();
    // Not qWaitForWindowActive(): a tool window counts as active while its parent is.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QTest::keySequence(&window, key);
}
