#pragma once

#include <QString>

// What a refusal message shows of a text the user typed: the text in quotation marks,
// cut short when it is long, so that a pasted page does not make a page-sized box.
namespace TypedText {

inline constexpr int ShownCharacters = 24;

[[nodiscard]] QString quoted(const QString &typed);

} // namespace TypedText
