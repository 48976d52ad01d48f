// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/prompt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace {

// A message box is titled with the window it belongs to.
QString titleFor(const QWidget *parent)
{
    // window() climbs from a control to its top-level window, so every widget inside one gives the
    // same title; without a parent the title is empty.
    return parent ? parent->window()->windowTitle() : QString();
}

} // namespace

bool MessageBoxPrompt::question(QWidget *parent, const QString &text)
{
    const auto answer = QMessageBox::warning(parent, titleFor(parent), text, QMessageBox::Ok | QMessageBox::Cancel,
                                             QMessageBox::Ok);
    // Escape or the box's close button answers Cancel, so only OK, which is also the default
    // button, counts as yes.
    return answer == QMessageBox::Ok;
}

void MessageBoxPrompt::error(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, titleFor(parent), text);
}

// The same empty answer as a cancelled dialog, so a caller handles both with one check.
QString Prompt::savePath(QWidget *, const QString &, const QString &, const QString &)
{
    return {};
}

QString Prompt::openPath(QWidget *, const QString &, const QString &, const QString &)
{
    return {};
}

QString MessageBoxPrompt::savePath(QWidget *parent, const QString &title, const QString &suggested,
                                   const QString &filter)
{
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the suggested one's: with "log.csv" suggested, "run"
    // comes back as "run.csv".
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    dialog.selectFile(suggested);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString MessageBoxPrompt::openPath(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}
