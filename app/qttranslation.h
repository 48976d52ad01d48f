#pragma once

class QApplication;

// Installs Qt's own Chinese texts (standard buttons 确定 and 取消, the context menus of
// text boxes), so that nothing Qt draws is English in a Chinese tool. False when the
// translation is not installed; Qt's English texts stay then.
bool useQtChineseTranslation(QApplication &app);
