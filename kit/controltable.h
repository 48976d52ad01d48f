// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <span>

// One placed control of a window: its kind, control name, text, place (pixels at 96 dpi,
// counted from the corner of its frame) and the frame that holds it.
struct ControlSpec {
    enum Kind { Frame, Label, Button, TextBox, ComboBox, Circle };

    Kind kind;
    QString name;           // the object name; empty for the labels nobody addresses
    QString text;           // caption, label text or initial box text
    QRect geometry;
    QString frame{};        // name of the holding frame; empty: the window's client area
    QStringList items{};    // list of a combo box
    Qt::Alignment alignment{}; // of a label's text; default left
};

// Creates the controls in table order on the client area; a frame precedes what it holds.
void buildControls(QWidget &client, std::span<const ControlSpec> controls);

// A control a table created; a missing one is a fault in the table, not a run-time case.
template<typename T>
[[nodiscard]] T &control(const QWidget &root, const QString &name)
{
    T *found = root.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return *found;
}
