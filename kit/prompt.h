// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Every message box of the tool goes through this, so tests can answer them.
class Prompt
{
public:
    virtual ~Prompt() = default;

    // Warning icon, OK and Cancel; true for OK.
    [[nodiscard]] virtual bool question(QWidget *parent, const QString &text) = 0;
    // A failure the user must know of (a port that cannot be used).
    virtual void error(QWidget *parent, const QString &text) = 0;
    // Where to save a new file, starting at suggested; empty when the user cancelled. A
    // prompt that cannot ask (a script, a console) answers empty.
    [[nodiscard]] virtual QString savePath(QWidget *parent, const QString &title, const QString &suggested,
                                           const QString &filter);
    // Which file to open, starting in folder; empty when the user cancelled or cannot be asked.
    [[nodiscard]] virtual QString openPath(QWidget *parent, const QString &title, const QString &folder,
                                           const QString &filter);
};

// The application's prompts: modal message boxes titled with their window's caption.
class MessageBoxPrompt : public Prompt
{
public:
    [[nodiscard]] bool question(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    [[nodiscard]] QString savePath(QWidget *parent, const QString &title, const QString &suggested,
                                   const QString &filter) override;
    [[nodiscard]] QString openPath(QWidget *parent, const QString &title, const QString &folder,
                                   const QString &filter) override;
};
