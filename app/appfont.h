// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// Sets the application font to an installed CJK font, so the Chinese captions, the
// full-width tilde, ± and ℃ never depend on the locale's fallback.
void useCjkFont(QApplication &app);
