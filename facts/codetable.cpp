// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/codetable.h"

#include <algorithm>
#include <utility>

// Looks up names and codes in one row list, which the constructor takes over and no method here
// changes. Both searches scan from the front and stop at the first match, so row order decides
// between duplicates. Texts and codes keep that order, so index i of either belongs to row i.
CodeTable::CodeTable(QList<CodeRow> rows)
    : m_rows(std::move(rows))
{
}

std::optional<quint16> CodeTable::codeOf(const QString &text, Language::Code language) const
{
    const auto row =
        std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const CodeRow &r) { return r.name(language) == text; });
    // No match gives nullopt rather than 0, because 0 can be a real code.
    return row == m_rows.cend() ? std::nullopt : std::optional<quint16>(row->code);
}

namespace {

QString spellingKey(QString text)
{
    text.remove(u' ');
    text.replace(QStringLiteral("+-"), QStringLiteral("±"));
    text.replace(u'～', u'-');
    text.replace(u'~', u'-');
    return text;
}

} // namespace

std::optional<quint16> CodeTable::codeOfAnySpelling(const QString &text) const
{
    const QString key = spellingKey(text);
    for (const CodeRow &row : m_rows) {
        if (spellingKey(row.text) == key || spellingKey(row.name(Language::Code::English)) == key)
            return row.code;
    }
    return std::nullopt;
}

std::optional<QString> CodeTable::textOf(quint16 code, Language::Code language) const
{
    const auto row = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const CodeRow &r) { return r.code == code; });
    return row == m_rows.cend() ? std::nullopt : std::optional<QString>(row->name(language));
}

QStringList CodeTable::texts(Language::Code language) const
{
    QStringList list;
    list.reserve(m_rows.size());
    for (const CodeRow &row : m_rows)
        list << row.name(language);
    return list;
}

QList<quint16> CodeTable::codes() const
{
    QList<quint16> list;
    list.reserve(m_rows.size());
    for (const CodeRow &row : m_rows)
        list << row.code;
    return list;
}
