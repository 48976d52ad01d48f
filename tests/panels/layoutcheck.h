// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class QSize;
class QWidget;

// A control where a window's layout puts it: its name (empty for a label nobody names),
// its text, the caption of its frame (empty: the client area) and its place; -1 marks a
// coordinate the layout leaves open.
struct Placed {
    QString name;
    QString text;
    QString frame;
    int x, y, w, h;
};

Q_DECLARE_METATYPE(Placed)

// The form a window's controls stand on, below its menu bar: its direct child "Form".
[[nodiscard]] const QWidget *formOf(const QWidget &window);
// The window is its menu bar ("MenuBar") across its top and the form of formSize below it,
// at the bar's bottom left, and no more.
void checkFormBelowMenuBar(const QWidget &window, const QSize &formSize);

// One _data() row per control, for checkPlaced().
void addPlacedRows(const QList<Placed> &controls);
// Finds the row's control in the window and compares text, frame and place; an empty
// frame is the window's form.
void checkPlaced(const QWidget &window);

// The label showing `text` sits in the same frame as the named control, below it and
// centred on it within the control's width.
void checkLabelUnder(const QWidget &window, const QString &text, const QString &controlName);

// Text a control shows: caption, title, label or box text.
[[nodiscard]] QString shownText(const QWidget &control);
