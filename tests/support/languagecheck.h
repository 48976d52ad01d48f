// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Whether a text a run shows is in one language.
namespace LanguageCheck {

// A CJK ideograph, CJK punctuation or a full-width form.
[[nodiscard]] bool hasChinese(const QString &text);

// Every text a window shows that holds Chinese, each as "<object>: <text>": the titles,
// texts and tool tips of the window and every widget in it, combo box entries, item
// views' headers and cells, and the entries of every widget's actions (context menus).
[[nodiscard]] QStringList chineseTexts(const QWidget &window);

// Runs of two Latin words or more ("the line"), which Chinese prose holds none of; a
// single word (an option name, a value, a program) is let through.
[[nodiscard]] QStringList latinPhrases(const QString &text);

} // namespace LanguageCheck
