#include "panels/frame/typedchoice.h"

#include "kit/prompt.h"

#include "facts/codetable.h"
#include "link/typedtext.h"

#include <QComboBox>

std::optional<quint16> typedChoice(const QComboBox &box, const CodeTable &table, const QString &what, Prompt &prompt)
{
    const QString text = box.currentText();
    if (const std::optional<quint16> code = table.codeOf(text))
        return code;
    prompt.error(box.window(), QStringLiteral("%1%2无效：请从列表中选择%3之一。")
                                   .arg(what, TypedText::quoted(text), table.texts().join(QStringLiteral("、"))));
    return std::nullopt;
}
