/*
 * Asks and reports through modal message boxes titled with the application's name, blocking the
 * caller until the user answers.
 */
#include "panels/frame/prompt.h"

#include <QCoreApplication>
#include <QMessageBox>

bool MessageBoxPrompt::question(QWidget *parent, const QString &text)
{
    const auto answer = QMessageBox::warning(parent, QCoreApplication::applicationName(), text,
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    // Closing the box or pressing Escape gives Cancel, so only an explicit Ok, the default button,
    // agrees.
    return answer == QMessageBox::Ok;
}

void MessageBoxPrompt::error(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QCoreApplication::applicationName(), text);
}
