// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Renders a window to <screens>/<name>.png for review; screens is $QLIX_SCREENS.
// Returns false when the picture could not be written.
bool saveScreen(QWidget &window, const QString &name);
// The file saveScreen() writes for name.
[[nodiscard]] QString screenFile(const QString &name);
// The font the tool sets, so pictures show the glyphs a user sees.
void useToolFont();
