// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appfont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// Asks the font database for the installed families and makes the first of five preferred ones, in
// list order, the application font at 9 points; where none is installed, the font stays as it was.
void useCjkFont(QApplication &app)
{
    static const QStringList preferred{
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
        QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun"),
    };
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : preferred) {
        if (installed.contains(family)) {
            QFont font(family);
            font.setPointSize(9);
            app.setFont(font);
            return;
        }
    }
}
