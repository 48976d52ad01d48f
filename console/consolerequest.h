// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/requestframe.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <variant>

struct ConsoleFunction;

// The request form's texts as typed, and the function picked.
struct RequestTexts {
    QString slave;
    quint8 function = 3;
    QString first;
    QString count;
    QString values;

    bool operator==(const RequestTexts &) const = default;
};

// One request of the register console, checked: the slave, the function, where and how
// many, and what a write writes (register values, or 0 and 1 for coils, one per item).
struct ConsoleRequest {
    Q_DECLARE_TR_FUNCTIONS(ConsoleRequest)

public:
    quint8 slave = 1;
    quint8 function = 3;
    quint16 first = 0;
    quint16 count = 1;
    QList<quint16> values;

    [[nodiscard]] const ConsoleFunction &row() const;
    [[nodiscard]] RequestFrame frame() const;

    // The request the texts describe, or the one message that says, for the first text that
    // is wrong, what is accepted there.
    [[nodiscard]] static std::variant<ConsoleRequest, QString> check(const RequestTexts &texts);
};
