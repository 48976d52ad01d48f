// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineview/rangeboxdelegate.h"

#include "facts/modulefacts.h"

#include <QComboBox>

// Edits a range cell through an editable combo box: the box is built with the listed ranges,
// filled from the cell's edit text, and read back into the model under the same role. Both casts
// below rely on the editor being the QComboBox made here.
QWidget *RangeBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("Combo_Rang_Select"));
    box->setEditable(true);
    // Neither listed on Return nor completed into another: ranges are compared exactly.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(ModuleFacts::rangeList2412());
    return box;
}

void RangeBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // An editable box takes this text into its edit line even when no list entry matches.
    static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
}

void RangeBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}
