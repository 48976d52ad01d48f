// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <algorithm>

// Whether a message holds what a terminal would act on or what turns text around (a
// control character other than the line break that ends a line, a bidi control or other
// invisible format character) instead of showing it as an escape.
[[nodiscard]] inline bool holdsRawControls(const QString &message)
{
    return std::any_of(message.cbegin(), message.cend(), [](QChar c) {
        return c != u'\n' && (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format);
    });
}
