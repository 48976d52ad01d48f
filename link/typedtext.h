// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a message or a terminal shows of a text the user typed or the line delivered: the
// text cut short when it is long, so that a pasted page does not make a page-sized box,
// and every character that would act instead of being seen (tab, line break, ESC, BEL,
// the bidi controls that turn the rest of a line around) written as an escape:
// \t \n \r, \xNN for other control characters, \uNNNN (\UNNNNNNNN beyond the BMP) for
// invisible format characters and line or paragraph separators. Hex digits are upper case,
// as the grid writes a model text's bytes.
namespace TypedText {

inline constexpr int ShownCharacters = 24;
// A path (a device, a file) is shown whole up to this: a by-id device name or a folder in
// a home directory runs long, and its end is what tells it apart.
inline constexpr int ShownPathCharacters = 128;

// The text escaped, cut after at most limit characters (an escape or a character of two
// UTF-16 units is never split) with "…" when anything is left out.
[[nodiscard]] QString shown(const QString &text, int limit = ShownCharacters);
// shown(text) in quotation marks: “…”.
[[nodiscard]] QString quoted(const QString &text);
// A device or file path, shown with the system's separators and up to ShownPathCharacters.
[[nodiscard]] QString path(const QString &path);

} // namespace TypedText
