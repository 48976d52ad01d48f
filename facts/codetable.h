#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// One code a module stores and the text the windows show for it.
struct CodeRow {
    quint16 code;
    QString text;
};

// An ordered list of (code, text) rows. Texts are matched whole, character for
// character and case-sensitively: a typed "0~5V" with an ASCII tilde is not "0～5V".
class CodeTable
{
public:
    explicit CodeTable(QList<CodeRow> rows);

    [[nodiscard]] std::optional<quint16> codeOf(const QString &text) const;
    [[nodiscard]] std::optional<QString> textOf(quint16 code) const;
    // In table order: a combo box's list, the texts a message names as accepted.
    [[nodiscard]] QStringList texts() const;
    // In table order: the values a module accepts in its register.
    [[nodiscard]] QList<quint16> codes() const;
    [[nodiscard]] const QList<CodeRow> &rows() const { return m_rows; }

private:
    QList<CodeRow> m_rows;
};
