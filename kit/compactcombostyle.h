// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application's style with a narrower drop-down button on combo boxes. The windows'
// boxes have fixed sizes; with the usual button a range text such as "4～20mA" does not
// fit a 73-pixel box.
class CompactComboStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // One instance for every box, living as long as the application.
    [[nodiscard]] static CompactComboStyle *instance();

    [[nodiscard]] QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                       SubControl subControl, const QWidget *widget) const override;

private:
    CompactComboStyle();
};
