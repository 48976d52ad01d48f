// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// "关于": what the program is — its name and window title, its version, its licence and
// where to read it, the Qt it runs on and how to choose its language. The instructions
// window keeps the instructions.
class ProgramInfoWindow : public QDialog
{
    Q_OBJECT

public:
    ProgramInfoWindow(const QString &windowTitle, QWidget *parent);

    // The lines it shows, in the language shown.
    [[nodiscard]] static QStringList lines(const QString &windowTitle);
};
