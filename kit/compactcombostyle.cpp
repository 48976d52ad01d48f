// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/compactcombostyle.h"

#include <QApplication>
#include <QStyleOption>

namespace {

// Computes the arrow and text rectangles of combo boxes itself and leaves every other query to the
// base style.
constexpr int ArrowWidth = 15;
constexpr int Frame = 1;

} // namespace

CompactComboStyle::CompactComboStyle() = default;

CompactComboStyle *CompactComboStyle::instance()
{
    static CompactComboStyle *style = [] {
        auto *made = new CompactComboStyle;
        // A widget does not own the style set on it, so the application object does; the first
        // call therefore needs an existing QApplication.
        made->setParent(qApp);
        return made;
    }();
    return style;
}

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                        SubControl subControl, const QWidget *widget) const
{
    if (control != CC_ComboBox)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect box = option->rect;
    // QRect::right() is the last column inside, hence the + 1: a 73-pixel box at 0 has its arrow
    // in columns 58 to 72 and its text in 1 to 57.
    const QRect arrow(box.right() - ArrowWidth + 1, box.top(), ArrowWidth, box.height());
    switch (subControl) {
    case SC_ComboBoxArrow:
        // Mirrored within the box for right-to-left layouts.
        return visualRect(option->direction, box, arrow);
    case SC_ComboBoxEditField:
        return visualRect(option->direction, box,
                          QRect(box.left() + Frame, box.top() + Frame + 1, arrow.left() - box.left() - Frame,
                                box.height() - 2 * Frame - 2));
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}
