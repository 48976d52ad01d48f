// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/porttips.h"

#include "link/portfactory.h"

#include <QComboBox>
#include <QEvent>

void PortTips::attach(QComboBox &box, const PortFactory &ports)
{
    box.installEventFilter(new PortTips(box, ports));
}

void PortTips::describeAgain(QComboBox &box)
{
    if (auto *tips = box.findChild<PortTips *>(QString(), Qt::FindDirectChildrenOnly)) {
        tips->described_ = true;
        tips->describe();
    }
}

PortTips::PortTips(QComboBox &box, const PortFactory &ports)
    : QObject(&box)
    , box_(box)
    , ports_(ports)
{
}

bool PortTips::eventFilter(QObject *watched, QEvent *event)
{
    // Listed from the event loop, once the window has been drawn.
    if (event->type() == QEvent::Show && !std::exchange(described_, true))
        QMetaObject::invokeMethod(this, &PortTips::describe, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void PortTips::describe()
{
    // An item's data changed puts its text back into an editable box: what was typed stays.
    const QString typed = box_.currentText();
    const QStringList descriptions = ports_.portDescriptions();
    for (int i = 0; i < box_.count(); ++i)
        box_.setItemData(i, tr("对应设备：%1").arg(descriptions.value(i)), Qt::ToolTipRole);
    if (box_.isEditable())
        box_.setEditText(typed);
}
