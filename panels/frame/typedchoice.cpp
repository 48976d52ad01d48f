// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/typedchoice.h"

#include "kit/prompt.h"

#include "facts/codetable.h"
#include "link/typedtext.h"

#include <QComboBox>
#include <QCoreApplication>

std::optional<quint16> typedChoice(const QComboBox &box, const CodeTable &table, const QString &what, Prompt &prompt)
{
    const QString text = box.currentText();
    // The test is whether a code was found, not its value, so a code of 0 is a valid choice.
    if (const std::optional<quint16> code = table.codeOf(text))
        return code;
    const QString accepted = table.texts().join(QCoreApplication::translate("typedChoice", "、"));
    // One arg() call fills all three places at once, so a "%1" in the typed text is not taken for
    // a placeholder.
    prompt.error(box.window(), QCoreApplication::translate("typedChoice", "%1%2无效：请从列表中选择%3之一。")
                                   .arg(what, TypedText::quoted(text), accepted));
    return std::nullopt;
}
