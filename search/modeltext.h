#pragma once

#include <QByteArray>
#include <QString>

// The grid's model text from a search reply: bytes 3 … 12 hold ten ASCII characters such
// as "QLIX-2117R"; the four digits are shown each after a blank: "QLIX- 2 1 1 7R".
// A byte that is not printable ASCII is shown as \xNN, wherever it stands.
[[nodiscard]] QString modelText(const QByteArray &reply);
