// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Whether a text holds a character of Chinese writing: a Han character, CJK punctuation or
// a full-width form (the full-width colon, comma, parentheses and tilde the Chinese texts
// use). Other typography (“…”, ±, ℃) is shared with English.
[[nodiscard]] bool hasChinese(const QString &text);

// Every text the window and its children show that holds Chinese, as "where: text": the
// window's and each widget's title, text, placeholder, tool tip, status tip, combo box
// items (and their tool tips), the headers and cells of item views, group box titles, and
// the entries of their actions, which the background menus list. Empty for a window
// wholly in another language.
[[nodiscard]] QStringList chineseTexts(const QWidget &window);
