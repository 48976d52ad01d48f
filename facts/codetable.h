// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lang/language.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// One code a module stores and its name in each language the windows speak.
struct CodeRow {
    quint16 code;
    QString text;         // the Chinese name, as the tool was written
    QString english = {}; // empty: the name is the same in English ("Pt100")

    [[nodiscard]] const QString &name(Language::Code language) const
    {
        return language == Language::Code::English && !english.isEmpty() ? english : text;
    }
};

// An ordered list of (code, name) rows. Names are those of one language, the one shown
// unless asked otherwise, and are matched whole, character for character and
// case-sensitively: a typed "0~5V" with an ASCII tilde is not "0～5V", and an English
// name is no name while Chinese is shown.
class CodeTable
{
public:
    explicit CodeTable(QList<CodeRow> rows);

    [[nodiscard]] std::optional<quint16> codeOf(const QString &text,
                                                Language::Code language = Language::current()) const;
    [[nodiscard]] std::optional<QString> textOf(quint16 code, Language::Code language = Language::current()) const;
    // For a script, which must not break with the language: a name of either language in
    // any of its usual spellings, blanks left out, a hyphen or an ASCII tilde for the
    // full-width tilde, "+-" for "±" ("4-20mA", "4~20mA", "+-10V"). Not for a box, whose
    // text is matched exactly.
    [[nodiscard]] std::optional<quint16> codeOfAnySpelling(const QString &text) const;
    // In table order: a combo box's list, the texts a message names as accepted.
    [[nodiscard]] QStringList texts(Language::Code language = Language::current()) const;
    // In table order: the values a module accepts in its register.
    [[nodiscard]] QList<quint16> codes() const;
    [[nodiscard]] const QList<CodeRow> &rows() const { return m_rows; }

private:
    QList<CodeRow> m_rows;
};
