// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/controltable.h"

#include "kit/circleindicator.h"
#include "kit/compactcombostyle.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QWidget *create(const ControlSpec &spec, QWidget *parent)
{
    switch (spec.kind) {
    case ControlSpec::Frame:
        return new QGroupBox(spec.text, parent);
    case ControlSpec::Label: {
        auto *label = new QLabel(spec.text, parent);
        if (spec.alignment)
            label->setAlignment(spec.alignment);
        return label;
    }
    case ControlSpec::Button: {
        auto *button = new QPushButton(spec.text, parent);
        // Enter typed into a box must not press a button of the panel.
        button->setAutoDefault(false);
        return button;
    }
    case ControlSpec::TextBox:
        return new QLineEdit(spec.text, parent);
    case ControlSpec::ComboBox: {
        auto *box = new QComboBox(parent);
        box->setStyle(CompactComboStyle::instance());
        box->setEditable(true);
        // A typed text stays as typed: Return neither adds it to the list nor completes
        // it into another entry, for the texts are compared exactly.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->addItems(spec.items);
        // The entry of the initial text, so that the open list starts on it.
        const int entry = box->findText(spec.text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry >= 0)
            box->setCurrentIndex(entry);
        else
            box->setCurrentText(spec.text);
        return box;
    }
    case ControlSpec::Circle:
        return new CircleIndicator(parent);
    }
    return nullptr;
}

} // namespace

void buildControls(QWidget &client, std::span<const ControlSpec> controls)
{
    for (const ControlSpec &spec : controls) {
        QWidget *parent = spec.frame.isEmpty() ? &client : &control<QWidget>(client, spec.frame);
        QWidget *widget = create(spec, parent);
        widget->setObjectName(spec.name);
        widget->setGeometry(spec.geometry);
    }
}
