// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/showtext.h"

#include <QLineEdit>

void showText(QLineEdit &box, const QString &text)
{
    // Skipping an equal text also keeps the user's cursor and selection.
    if (box.text() != text)
        box.setText(text);
}
