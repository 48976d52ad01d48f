// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// The short instructions window of the main window.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *mainWindow);

    // Shown application-modal without blocking, centred on the main window.
    void open() override;
};
