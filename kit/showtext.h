// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QString;

// Puts text in box unless box shows it already. QLineEdit lays out and repaints a text
// set again unchanged; a box that a polled panel fills from every reply would do it at
// every tick for a reading that stands still.
void showText(QLineEdit &box, const QString &text);
