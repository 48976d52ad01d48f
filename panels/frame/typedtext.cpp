#include "panels/frame/typedtext.h"

namespace TypedText {

QString quoted(const QString &typed)
{
    QString shown = typed.left(ShownCharacters);
    // Never split a character that takes two UTF-16 units.
    if (shown.size() == ShownCharacters && shown.back().isHighSurrogate())
        shown.chop(1);
    if (shown.size() < typed.size())
        shown += QStringLiteral("…");
    return QStringLiteral("“%1”").arg(shown);
}

} // namespace TypedText
