// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

class CodeTable;
class Prompt;
class QComboBox;
class QString;

// The code of what a type or range box holds, matched exactly as typed. Any other text
// chooses nothing: it is refused with one message that quotes it and names the accepted
// texts, so a typo never reaches the module.
[[nodiscard]] std::optional<quint16> typedChoice(const QComboBox &box, const CodeTable &table, const QString &what,
                                                 Prompt &prompt);
