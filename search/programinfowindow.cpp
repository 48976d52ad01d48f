// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/programinfowindow.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

// Shows the texts of lines() as one label that can be selected with the mouse, above an OK button.
// The window deletes itself once closed, so it has to be created with new, and a plain pointer
// kept to it dangles afterwards.
ProgramInfoWindow::ProgramInfoWindow(const QString &windowTitle, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgramInfo"));
    setWindowTitle(tr("关于"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(lines(windowTitle).join(u'\n'), this);
    text->setObjectName(QStringLiteral("Label_Info"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QStringList ProgramInfoWindow::lines(const QString &windowTitle)
{
    // Empty when the application has set no version; the list then says that it is unknown.
    const QString version = QCoreApplication::applicationVersion();
    // qVersion() names the Qt library loaded at run time, which can differ from the one built
    // against.
    return {
        QStringLiteral("qlix-2800r — %1").arg(windowTitle),
        tr("版本 %1").arg(version.isEmpty() ? tr("（未知）") : version),
        tr("许可证：GPL-3.0-or-later，全文见 /usr/share/doc/qlix-2800r/copyright 或源代码中的 LICENSE"),
        tr("Qt %1").arg(QString::fromLatin1(qVersion())),
        tr("语言：启动时用 --lang zh（中文，默认）或 --lang en（英文）选择"),
    };
}
