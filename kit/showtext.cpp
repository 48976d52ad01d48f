#include "kit/showtext.h"

#include <QLineEdit>

void showText(QLineEdit &box, const QString &text)
{
    if (box.text() != text)
        box.setText(text);
}
