// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "facts/codetable.h"
#include "fuzz/fuzzcheck.h"

// A code read from a register names an entry of the table exactly when it is one of the
// codes the module knows, and that entry's text leads back to the code.
inline void checkCodeLookup(const CodeTable &table, quint16 code, bool known)
{
    const std::optional<QString> text = table.textOf(code);
    FUZZ_CHECK(text.has_value() == known);
    if (text)
        FUZZ_CHECK(table.codeOf(*text) == code);
}
