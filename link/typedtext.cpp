// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/typedtext.h"

#include <QDir>

namespace TypedText {
namespace {

// Makes text fit for display by replacing characters that would act or stay invisible. shown()
// walks the string one code point at a time, asks escape() for a replacement and copies the
// original units when that comes back empty. quoted() and path() both go through shown(), the
// first with its default limit, the second with the longer one for paths.
QString hex(char32_t c, int digits)
{
    return QStringLiteral("%1").arg(uint(c), digits, 16, QLatin1Char('0')).toUpper();
}

// The escape a character is shown as; empty for one shown as itself.
QString escape(char32_t c)
{
    switch (c) {
    case U'\t':
        return QStringLiteral("\\t");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    default:
        break;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return QStringLiteral("\\x") + hex(c, 2);
    switch (QChar::category(c)) {
    case QChar::Other_Format:       // bidi controls, zero-width characters, soft hyphen
    case QChar::Other_Surrogate:    // half of a pair, alone
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return c > 0xFFFF ? QStringLiteral("\\U") + hex(c, 8) : QStringLiteral("\\u") + hex(c, 4);
    default:
        return {};
    }
}

} // namespace

QString shown(const QString &text, int limit)
{
    QString shown;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        QString piece = escape(c);
        if (piece.isEmpty())
            piece = text.mid(i, units);
        // The limit counts units after escaping, so a tab costs two. The ellipsis comes on top: a
        // cut text can be limit + 1 units long.
        if (shown.size() + piece.size() > limit)
            return shown + QStringLiteral("…");
        shown += piece;
        i += units;
    }
    return shown;
}

QString quoted(const QString &text)
{
    return QStringLiteral("“%1”").arg(shown(text));
}

QString path(const QString &path)
{
    return shown(QDir::toNativeSeparators(path), ShownPathCharacters);
}

} // namespace TypedText
